#pragma once

#include <string>

// The feedback web form, a setting of the build.
#ifndef GAME_QUESTIONNAIRE_FORM_URL
#define GAME_QUESTIONNAIRE_FORM_URL "https://forms.tessaroll.example/feedback"
#endif

namespace vexelLib {

// The app's version, store page, review request, feedback form, file digests, directory
// removal, multi-touch switch and crash log, from the host activity and the Java class
// SYSTEM_UTILITY_CLASS_NAME. Each call falls back to the default given when the host
// lacks the method. Main thread only.
class SystemUtility {
public:
    static constexpr const char* QUESTIONNAIRE_FORM_URL = GAME_QUESTIONNAIRE_FORM_URL;

    // "1.0.0" by default.
    static std::string getVersionName();
    // 0 by default.
    static int getVersionCode();
    static void openStorePage();
    // Opens QUESTIONNAIRE_FORM_URL with the engine's open-address service.
    static void openQuestionnaireForm();
    // The file's MD5 as lower-case hex, as the master data writes digests; "" by default.
    static std::string getMD5(const std::string& path);
    // Deletes the file or folder tree at the path.
    static void removeDirectory(const std::string& path);
    // False by default.
    static bool hasExternalStoragePermission();
    static void setMultiTouchEnable(bool enable);
    // One line of the crash reporter's log.
    static void log(const std::string& text);
    static void requestReview();
};

}  // namespace vexelLib
