package com.torvena.lib;

import java.util.HashSet;
import java.util.Set;

/** Stand-in of the device services: network state and installed packages. */
public final class KivUtils {
    public static volatile boolean networkAvailable = false;
    public static final Set<String> installed = new HashSet<>();

    private KivUtils() {}

    public static boolean isNetworkAvailable() {
        return networkAvailable;
    }

    public static boolean isAppInstalled(String packageName) {
        synchronized (installed) {
            return installed.contains(packageName);
        }
    }
}
