package org.boxpaint.sdkstub;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CopyOnWriteArrayList;

// A stand-in of the native SDK object (sInstance). It records every call with its arguments
// and their types, answers the string keys as a phone's SDK would, and answers ads, remote
// configurations, the network time and share state later from threads of its own.
//
// Ads play by the mode of the next show (setAdMode): "reward" (shown, rewarded, closed),
// "close" (shown, closed without reward), "fail" (failed) or "none" (nothing; tests send the
// events themselves with fire). Tests control it through the static methods at the end.
public final class SdkBridge {
    public static SdkBridge sInstance = new SdkBridge();

    private static final List<String> calls = new ArrayList<>();
    private static final Map<Integer, Boolean> cache = new HashMap<>();
    private static final Map<Integer, IAdCallback> adCallbacks = new HashMap<>();
    private static final Map<String, List<IAbCallback>> abCallbacks = new HashMap<>();
    private static final List<Thread> threads = new CopyOnWriteArrayList<>();
    private static volatile String adMode = "reward";
    private static volatile String failing = "";
    private static volatile boolean ntpKnown = false;
    private static volatile long eventDelayMs = 30;
    private static int fullAdTimes = 0;
    private static int rewardAdTimes = 0;
    private static IShareCallback share;

    static final String REMOTE_CONFIG = "{\"fun_rate_switch\":1,\"lucky_gold_switch\":2,\"audit_mode_switch\":2,"
            + "\"lucky_gift_switch\":1,\"game_gold_switch\":1}";

    // ---- the calls of the game

    public void On(String key) {
        record("On", key);
    }

    public void LoadAd(int position) {
        record("LoadAd", position);
    }

    public boolean Load2ShowAd(int position, String event, IAdCallback callback) {
        record("Load2ShowAd", position, event, callback);
        synchronized (SdkBridge.class) {
            fullAdTimes++;
        }
        return playAd(position, callback, false);
    }

    public void LoadRewardAd(int position) {
        record("LoadRewardAd", position);
    }

    public void Load2ShowRewardAd(int position, String event, IAdCallback callback) {
        record("Load2ShowRewardAd", position, event, callback);
        synchronized (SdkBridge.class) {
            rewardAdTimes++;
        }
        playAd(position, callback, true);
    }

    public boolean ShowOpenAd(int position, String event, IAdCallback callback) {
        record("ShowOpenAd", position, event, callback);
        return playAd(position, callback, false);
    }

    public boolean ShowAd(int position, String event, IAdCallback callback) {
        record("ShowAd", position, event, callback);
        synchronized (SdkBridge.class) {
            fullAdTimes++;
        }
        return playAd(position, callback, false);
    }

    public boolean ShowRewardAd(int position, String event, IAdCallback callback) {
        record("ShowRewardAd", position, event, callback);
        synchronized (SdkBridge.class) {
            rewardAdTimes++;
        }
        return playAd(position, callback, true);
    }

    public void Load2ShowBanner(int position, String event) {
        record("Load2ShowBanner", position, event);
    }

    public void SetBannerVisible(boolean visible) {
        record("SetBannerVisible", visible);
    }

    public boolean HadCache(int position) {
        record("HadCache", position);
        return hasCache(position);
    }

    public void AdPageShow(int position, String event) {
        record("AdPageShow", position, event);
    }

    public void AdPageClick(int position, String event) {
        record("AdPageClick", position, event);
    }

    public void AddAdListener(int position, IAdCallback callback) {
        record("AddAdListener", position, callback);
        synchronized (SdkBridge.class) {
            adCallbacks.put(position, callback);
        }
    }

    public void PostAbRequest(String name) {
        record("PostAbRequest", name);
        List<IAbCallback> listeners;
        synchronized (SdkBridge.class) {
            listeners = new ArrayList<>(abCallbacks.getOrDefault(name, new ArrayList<>()));
        }
        later(() -> {
            for (IAbCallback listener : listeners) listener.OnAbSuccess(name, false);
        });
    }

    public void AddAbListener(String name, IAbCallback callback) {
        record("AddAbListener", name, callback);
        synchronized (SdkBridge.class) {
            abCallbacks.computeIfAbsent(name, k -> new ArrayList<>()).add(callback);
        }
        // The cached configuration is known at once.
        later(() -> callback.OnAbSuccess(name, true));
    }

    public void RemoveAbListener(String name, IAbCallback callback) {
        record("RemoveAbListener", name, callback);
        synchronized (SdkBridge.class) {
            List<IAbCallback> list = abCallbacks.get(name);
            if (list != null) list.remove(callback);
        }
    }

    public void AddNtpListener(INtpCallback callback) {
        record("AddNtpListener", callback);
        later(() -> {
            ntpKnown = true;
            callback.OnNtpGet();
        });
    }

    public void Track(int src, String eventName, String expands) {
        record("Track", src, eventName, expands);
    }

    public void Jump(String key, String url) {
        record("Jump", key, url);
        IShareCallback listener;
        synchronized (SdkBridge.class) {
            listener = share;
        }
        if (key.equals("EnterShare") && listener != null) later(() -> listener.ShowFissionRewardAnimation(2, 0.0));
    }

    public boolean Is(String key) {
        record("Is", key);
        switch (key) {
            case "LoadingReady":
            case "NetworkOk":
            case "AllowGameFun":
                return true;
            case "InitNtpTime":
                return ntpKnown;
            default:
                return false;
        }
    }

    public String getString(String key, String str) {
        record("getString", key, str);
        switch (key) {
            case "TestConfig":
                return "{\"log\":true,\"testmode\":false,\"adtest\":false}";
            case "AbContent":
                return str.isEmpty() ? "" : REMOTE_CONFIG;
            case "SysLanguageCode":
                return "en";
            case "SysCountryCode":
            case "NetCountryCode":
                return "US";
            case "AppName":
                return "Boxpaint";
            case "Email":
                return "support@boxpaint.invalid";
            default:
                return "";
        }
    }

    public int getInt(String key) {
        record("getInt", key);
        synchronized (SdkBridge.class) {
            if (key.equals("FullAdTimes")) return fullAdTimes;
            if (key.equals("RewardAdTimes")) return rewardAdTimes;
        }
        return 0;
    }

    public long getLong(String key) {
        record("getLong", key);
        return key.equals("CurrentNtpTime") ? System.currentTimeMillis() : 0L;
    }

    public void SetKeyVal(String key, String val) {
        record("SetKeyVal", key, val);
    }

    public void SetObject(String key, String ob) {
        record("SetObject", key, ob);
    }

    public void SetObject(String key, Object ob) {
        record("SetObject", key, ob);
        if (key.equals("SetFissionListener") && ob instanceof IShareCallback) {
            IShareCallback listener = (IShareCallback) ob;
            synchronized (SdkBridge.class) {
                share = listener;
            }
            later(() -> listener.OnFissionSwitchStateChange(true, false, 10.0));
        }
    }

    // Does nothing and records nothing: the cost of a call across the boundary alone.
    public void Nothing() {}

    // ---- the stand-in's own working

    private static boolean hasCache(int position) {
        synchronized (SdkBridge.class) {
            return cache.getOrDefault(position, true);
        }
    }

    private static boolean playAd(int position, IAdCallback callback, boolean reward) {
        synchronized (SdkBridge.class) {
            adCallbacks.put(position, callback);
        }
        if (!hasCache(position)) return false;
        final String mode = adMode;
        if (mode.equals("none")) return true;
        later(() -> {
            if (mode.equals("fail")) {
                callback.OnAdFail(position);
                return;
            }
            callback.OnAdShow(position);
            if (!Boolean.getBoolean("boxpaint.sdkstub.joined")) pause();
            if (reward && mode.equals("reward")) {
                callback.OnRewarded(position);
                if (!Boolean.getBoolean("boxpaint.sdkstub.joined")) pause();
            }
            callback.OnAdClosed(position);
        });
        return !mode.equals("fail");
    }

    private static void pause() {
        try {
            Thread.sleep(eventDelayMs);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // Runs the work on a new thread of the SDK's after the event delay. With the system
    // property boxpaint.sdkstub.joined=true the call waits for that thread instead (no delay),
    // so a game running faster than real time (headless) meets every answer in its next frame.
    private static void later(Runnable work) {
        final boolean joined = Boolean.getBoolean("boxpaint.sdkstub.joined");
        Thread thread = new Thread(() -> {
            if (!joined) pause();
            work.run();
        }, "sdk-stub");
        thread.setDaemon(true);
        threads.add(thread);
        thread.start();
        if (joined) {
            try {
                thread.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }

    private static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof Integer) return "int:" + value;
        if (value instanceof Boolean) return "boolean:" + value;
        if (value instanceof Long) return "long:" + value;
        if (value instanceof Double) return "double:" + value;
        if (value instanceof String) return "String:" + value;
        for (Class<?> iface : value.getClass().getInterfaces()) return iface.getSimpleName();
        return value.getClass().getSimpleName();
    }

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            line.append(describe(args[i]));
        }
        line.append(')');
        synchronized (calls) {
            calls.add(line.toString());
        }
        if (failing.equals(method)) {
            failing = "";
            throw new IllegalStateException("stand-in failure in " + method);
        }
    }

    // ---- control for tests

    // The recorded calls since the last take, one a line, and forgets them.
    public static String takeCalls() {
        synchronized (calls) {
            String text = String.join("\n", calls);
            calls.clear();
            return text;
        }
    }

    public static void setAdMode(String mode) {
        adMode = mode;
    }

    public static void setCache(int position, boolean loaded) {
        synchronized (SdkBridge.class) {
            cache.put(position, loaded);
        }
    }

    // The next call of `method` throws an IllegalStateException (after it is recorded).
    public static void failNext(String method) {
        failing = method;
    }

    public static void setEventDelay(long ms) {
        eventDelayMs = ms;
    }

    // The callback object last handed over for `position` (null: none).
    public static Object adCallback(int position) {
        synchronized (SdkBridge.class) {
            return adCallbacks.get(position);
        }
    }

    // Sends an ad event ("OnRewarded", "OnAdClosed", "OnAdFail", "OnAdClick", "OnAdShow") for
    // `position` to the callback of `callbackPosition`, from a thread of the SDK's, and waits
    // for it.
    public static void fire(int callbackPosition, String event, int position) throws Exception {
        IAdCallback callback;
        synchronized (SdkBridge.class) {
            callback = adCallbacks.get(callbackPosition);
        }
        if (callback == null) throw new IllegalStateException("no callback for position " + callbackPosition);
        Thread thread = new Thread(() -> {
            switch (event) {
                case "OnRewarded": callback.OnRewarded(position); break;
                case "OnAdClosed": callback.OnAdClosed(position); break;
                case "OnAdFail": callback.OnAdFail(position); break;
                case "OnAdClick": callback.OnAdClick(position); break;
                case "OnAdShow": callback.OnAdShow(position); break;
                default: throw new IllegalArgumentException(event);
            }
        }, "sdk-stub-fire");
        thread.start();
        thread.join();
    }

    // Sends OnAbSuccess(abName, isCache) to every listener registered for `listenerName`.
    public static void fireAb(String listenerName, String abName, boolean isCache) throws Exception {
        List<IAbCallback> listeners;
        synchronized (SdkBridge.class) {
            listeners = new ArrayList<>(abCallbacks.getOrDefault(listenerName, new ArrayList<>()));
        }
        Thread thread = new Thread(() -> {
            for (IAbCallback listener : listeners) listener.OnAbSuccess(abName, isCache);
        });
        thread.start();
        thread.join();
    }

    // Back to the state of a fresh start (a new test in the same virtual machine).
    public static void reset() throws InterruptedException {
        settle();
        synchronized (SdkBridge.class) {
            cache.clear();
            adCallbacks.clear();
            abCallbacks.clear();
            fullAdTimes = 0;
            rewardAdTimes = 0;
            share = null;
        }
        takeCalls();
        adMode = "reward";
        failing = "";
        ntpKnown = false;
        eventDelayMs = 30;
        FakeActivity.setClassTable(FakeActivity.DEFAULT_TABLE);
    }

    // Waits until every thread the stand-in started has ended.
    public static void settle() throws InterruptedException {
        for (Thread thread : threads) thread.join();
        threads.clear();
    }
}
