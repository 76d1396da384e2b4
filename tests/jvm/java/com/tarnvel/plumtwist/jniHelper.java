package com.tarnvel.plumtwist;

// The game's native methods, as the host application declares them.
public class jniHelper {
    public static native void SendVersion(int code, String text);
    public static native void SendVersionResource(String path);
    public static native void SendInfoPur(String code);
    public static native void SendNet(String time);
}
