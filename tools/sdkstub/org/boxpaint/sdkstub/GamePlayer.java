package org.boxpaint.sdkstub;

// Stands in for the game engine's player class on a phone: it holds the running activity.
public final class GamePlayer {
    public static Object currentActivity = new FakeActivity();

    private GamePlayer() {}
}
