#pragma once

#include <string>

namespace vexelLib {

// Calls of static Java methods by class path and method name, each with a fixed JNI
// signature. Every call looks the method up, makes new Java strings of the texts, calls,
// converts a text result to UTF-8 and releases every local reference it made before it
// returns. Call on the thread that owns the call (the main thread, for the game).
//
// Decisions:
// - A missing class or method gives the default (or does nothing), at once.
// - A Java exception thrown by the method is cleared and the default is returned, so
//   the thread's JNI stays usable.
// - A null String result gives the default.
// - Texts come as const char* or std::string; a null const char* is the empty text. The
//   const char* overloads are there so that a string literal can never pick a flag
//   overload (a pointer converts to bool before it converts to std::string).
class JniUtility {
public:
    // ()V
    static void callMethod(const char* cls, const char* method);
    // (Z)V
    static void callMethod(const char* cls, const char* method, bool flag);
    // (Ljava/lang/String;)V
    static void callMethod(const char* cls, const char* method, const std::string& text);
    static void callMethod(const char* cls, const char* method, const char* text);
    // (Ljava/lang/String;Ljava/lang/String;)V, texts in order
    static void callMethod(const char* cls, const char* method, const std::string& text1,
                           const std::string& text2);
    static void callMethod(const char* cls, const char* method, const char* text1,
                           const char* text2);
    static void callMethod(const char* cls, const char* method, const std::string& text1,
                           const char* text2);
    static void callMethod(const char* cls, const char* method, const char* text1,
                           const std::string& text2);
    // (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V, texts in order
    static void callMethod(const char* cls, const char* method, const std::string& text1,
                           const std::string& text2, const std::string& text3);
    // (Ljava/lang/String;J)V
    static void callMethod(const char* cls, const char* method, const std::string& text,
                           long long value);
    // (Ljava/lang/String;Z)V
    static void callMethod(const char* cls, const char* method, const std::string& text, bool flag);
    // (F)V
    static void callMethod(const char* cls, const char* method, float value);

    // ()Ljava/lang/String;
    static std::string callMethodString(const char* cls, const char* method,
                                        const std::string& defaultValue);
    // (Ljava/lang/String;)Ljava/lang/String;
    static std::string callMethodString(const char* cls, const char* method, const std::string& arg,
                                        const std::string& defaultValue);
    // ()I
    static int callMethodInt(const char* cls, const char* method, int defaultValue);
    // ()J
    static long long callMethodLong(const char* cls, const char* method, long long defaultValue);
    // ()Z
    static bool callMethodBool(const char* cls, const char* method, bool defaultValue);
};

}  // namespace vexelLib
