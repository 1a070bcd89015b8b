package com.torvena.lib;

/** Stand-in of the social-network session's static state. */
public final class KivFacebook {
    public static volatile boolean loggedIn = false;

    private KivFacebook() {}

    public static boolean isLoggedIn() {
        return loggedIn;
    }
}
