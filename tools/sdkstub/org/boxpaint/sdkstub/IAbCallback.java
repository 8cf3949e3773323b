package org.boxpaint.sdkstub;

// A remote configuration arrived (isCache: from the local cache).
public interface IAbCallback {
    void OnAbSuccess(String abName, boolean isCache);
}
