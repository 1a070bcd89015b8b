package com.torvena.lib;

/** Stand-in of the ad networks' static state. */
public final class KivAdsManager {
    public static volatile boolean videoReady = false;

    private KivAdsManager() {}

    public static boolean isVungleAdsPlayed() {
        return videoReady;
    }
}
