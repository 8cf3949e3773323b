package org.boxpaint.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

// The invocation handler of the engine's interface proxies: interface methods go to the C++
// handler registered under `handle`; the methods of Object answer for the proxy itself.
public final class NativeInvocationHandler implements InvocationHandler {
    private final long handle;

    public NativeInvocationHandler(long handle) {
        this.handle = handle;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeProxy@" + handle;
            }
        }
        invokeNative(handle, method.getName(), args == null ? new Object[0] : args);
        return null;
    }

    private static native void invokeNative(long handle, String method, Object[] args);
}
