package org.boxpaint.sdkstub;

// The activity: its text is the JSON table naming the SDK's classes, as the game reads it at
// start. Tests may replace the table (setClassTable) before the game first reads it.
public final class FakeActivity {
    public static final String DEFAULT_TABLE = "{\"bridge\":\"org.boxpaint.sdkstub.SdkBridge\","
            + "\"iad\":\"org.boxpaint.sdkstub.IAdCallback\",\"iab\":\"org.boxpaint.sdkstub.IAbCallback\","
            + "\"intp\":\"org.boxpaint.sdkstub.INtpCallback\",\"ishare\":\"org.boxpaint.sdkstub.IShareCallback\"}";
    private static volatile String table = DEFAULT_TABLE;

    public static void setClassTable(String text) {
        table = text;
    }

    @Override
    public String toString() {
        return table;
    }
}
