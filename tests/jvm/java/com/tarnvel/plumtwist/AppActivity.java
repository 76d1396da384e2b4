package com.tarnvel.plumtwist;

import java.util.ArrayList;
import java.util.List;

// A test host: the static methods the game calls, answering as a host
// application would, and a few helpers the test drives.
public class AppActivity {
    public static String dataDir = "";
    public static String timeAnswer = "2015-03-07-10-20-30";
    public static int createFileCalls = 0;
    public static int timeCalls = 0;
    public static List<String> purchases = new ArrayList<>();
    // Answers per purchase: 1 for a well-behaved store, 2 for one that repeats itself.
    public static int answersPerPurchase = 1;
    private static final List<Thread> stores = new ArrayList<>();

    public static void loadGame(String path) {
        System.load(path);
    }

    public static void CreateFile() {
        createFileCalls++;
        new java.io.File(dataDir).mkdirs();
        jniHelper.SendVersionResource(dataDir);
    }

    public static void getTimeFromService() {
        timeCalls++;
        jniHelper.SendNet(timeAnswer);
    }

    // The store pays on its own thread, as a payment service does.
    public static void Purchase(String code) {
        purchases.add(code);
        final int answers = answersPerPurchase;
        Thread t = new Thread(() -> {
            for (int i = 0; i < answers; ++i) jniHelper.SendInfoPur(code);
        });
        synchronized (stores) {
            stores.add(t);
        }
        t.start();
    }

    // The game's credited totals ("CODE=N,..."), the last report.
    public static String credited = "";

    public static void PurchaseCredited(String totals) {
        credited = totals;
    }

    public static void Explode() {
        throw new IllegalStateException("the host failed");
    }

    public static void awaitStores() throws InterruptedException {
        List<Thread> all;
        synchronized (stores) {
            all = new ArrayList<>(stores);
            stores.clear();
        }
        for (Thread t : all) t.join();
    }

    // threads host threads send perThread answers each.
    public static Thread[] flood(int threads, int perThread, String code) {
        Thread[] all = new Thread[threads];
        for (int i = 0; i < threads; ++i) {
            all[i] = new Thread(() -> {
                for (int k = 0; k < perThread; ++k) jniHelper.SendInfoPur(code);
            });
            all[i].start();
        }
        return all;
    }

    public static boolean allDone(Thread[] threads) {
        for (Thread t : threads) {
            if (t.isAlive()) return false;
        }
        return true;
    }
}
