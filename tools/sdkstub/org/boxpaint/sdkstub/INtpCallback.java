package org.boxpaint.sdkstub;

// The network time is known.
public interface INtpCallback {
    void OnNtpGet();
}
