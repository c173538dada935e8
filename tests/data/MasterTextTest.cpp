/*
 * Compares the texts that MasterText::getText() returns with a written table, in both languages.
 * The table is kept as a raw string, split into lines, matched row by row with a regular
 * expression and turned into Row values with real line breaks. The tests then switch the language
 * through UserData and ask for the texts by number. Further tests cover texts that are equal in
 * both languages, and ids that have no text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/MasterText.h"
#include "data/UserData.h"
#include "tests/data/DataTestSupport.h"

using namespace murex;

namespace {

// The text table as written down for the translators, one row per id: id, enumerator,
// Japanese, English, the screen that shows it. Inside the quotes \n stands for a line
// break and every other character is part of the text.
const char* const TEXT_TABLE = R"TABLE(
| 0 | `TextId::DataTransfer` | "データ引き継ぎ" | "Data Transfer" | title screen |
| 1 | `TextId::Yes` | "はい" | "YES" | backup and restore confirmations (answer) |
| 2 | `TextId::No` | "いいえ" | "NO" | backup and restore confirmations (answer) |
| 3 | `TextId::Backup` | "バックアップ" | "Backup" | data transfer popup |
| 4 | `TextId::Restore` | "復元" | "Restore" | data transfer popup |
| 5 | `TextId::DataTransferProcedure` | "【データ引き継ぎ手順】\n①引き継ぎ元の端末でバックアップを行う\n②引き継ぎ先の端末で復元を行う\n\n復元によって引き継がれるデータは\nバックアップを行った時点でのデータです" | "【Data transfer procedure】\n①Back up on the old device.\n②Restore on the new device.\n\nRestored data is the data\nat the time of backup." | data transfer popup |
| 6 | `TextId::BackupConfirmGoogleX` | "この端末に保存されているデータの\nバックアップを行います。よろしいですか？\n\nGoogleまたはXの\nアカウントが必要です" | "Back up the data saved\nin this device.\nIs it OK?\n\nGoogle or X account required." | backup confirmation |
| 7 | `TextId::BackupConfirmGoogleAppleX` | "この端末に保存されているデータの\nバックアップを行います。よろしいですか？\n\nGoogle、X、Apple\nいずれかのアカウントが必要です" | "Back up the data saved\nin this device.\nIs it OK?\n\nGoogle, Apple, or X \naccount required." | none |
| 8 | `TextId::BackupSucceeded` | "バックアップに成功しました" | "The backup was successful." | backup result |
| 9 | `TextId::RestoreConfirm` | "バックアップしたデータの復元を行います。\nよろしいですか？\n\nバックアップ時と同じアカウントで\n認証をする必要があります" | "Restore the backed up data.\nIs it OK?\n\nYou need to authenticate \nwith the same account\nas when you backed up." | restore confirmation |
| 10 | `TextId::RestoreSucceeded` | "データの復元に成功しました" | "The data was\nsuccessfully restored." | restore result |
| 11 | `TextId::AccountLinkFailed` | "アカウント連携に失敗しました" | "Account link failed." | sign-in failure during backup or restore |
| 12 | `TextId::BackupFailed` | "バックアップに失敗しました" | "Backup failed." | backup result |
| 13 | `TextId::RestoreFailed` | "データの復元に失敗しました" | "\nFailed to restore data." | restore result |
| 14 | `TextId::SaveDataNotFound` | "セーブデータが存在しません" | "Save data does not exist." | backup attempt |
| 15 | `TextId::UnlockConfirm` | "購入しますか？" | "Unlock?" | coin unlock confirmation |
| 16 | `TextId::OfficialX` | "公式X" | "Official X" | none |
| 17 | `TextId::CacheClear` | "キャッシュクリア" | "Cache Clear" | title screen |
| 18 | `TextId::CacheClearConfirm` | "キャッシュデータを削除しますか？" | "Delete cached data. OK?" | cache clear confirmation |
| 19 | `TextId::PrivacyPolicy` | "Privacy Policy" | "Privacy Policy" | title screen |
| 20 | `TextId::NetworkError` | "Network Error" | "Network Error" | download error dialog |
| 21 | `TextId::Unlocked` | "が解禁しました" | "Unlocked" | notice of newly unlocked charts |
| 22 | `TextId::TimingAdjust` | "タイミング調整" | "Timing Adjust" | option screen |
| 23 | `TextId::Language` | "言語選択" | "Language" | title screen |
| 24 | `TextId::SelectLanguage` | "言語を選択してください\nPlease select a language." | "言語を選択してください\nPlease select a language." | language popup |
| 25 | `TextId::Japanese` | "日本語" | "日本語" | language popup |
| 26 | `TextId::English` | "English" | "English" | language popup |
| 27 | `TextId::AppUpdateRequired` | "アプリの更新が必要です" | "App update required." | update-required popup |
| 28 | `TextId::Update` | "更新する" | "Update" | update-required popup |
| 29 | `TextId::Retry` | "Retry" | "Retry" | download error dialog |
| 30 | `TextId::Back` | "Back" | "Back" | download error dialog |
| 31 | `TextId::UnlockConditions` | "解禁条件" | "Unlock conditions" | unlock-condition popup |
| 32 | `TextId::XLogout` | "X連携解除" | "Logout from X" | none |
| 33 | `TextId::XLogoutConfirm` | "X連携を解除しますか？" | "Logout from X?" | none |
)TABLE";

// One parsed table line. The texts already hold real line breaks; the enumerator and the screen
// columns are not kept, so the id alone ties a row to a TextId.
struct Row {
    int id;
    std::string japanese;
    std::string english;
};

// In the raw string a line break is written as a backslash and the letter n, two characters, and
// this turns the pair into one. Any other backslash is copied as it stands, including one at the
// very end, where the length test prevents a look past the last character.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // The n is consumed together with its backslash; otherwise it would be copied as a
            // letter after the line break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<Row> tableRows() {
    std::vector<Row> rows;
    // The raw string needs the delimiter "re" because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain one. The last cell may not contain a bar, so
    // the closing bar of the line stays outside it.
    const std::regex pattern(R"re(^\| (\d+) \| `TextId::\w+` \| "(.*)" \| "(.*)" \| [^|]* \|$)re");
    std::istringstream lines(TEXT_TABLE);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        // A line that does not fit is skipped without a message. That is needed for the empty line
        // after the opening delimiter, but it would also hide a badly typed row, so the caller has
        // to check the number of rows.
        if (std::regex_match(line, match, pattern)) {
            rows.push_back({std::stoi(match[1]), unescape(match[2]), unescape(match[3])});
        }
    }
    return rows;
}

class MasterTextTest : public ::testing::Test {
protected:
    datatest::Device device;  // a fresh preference store: no language chosen
};

}  // namespace

TEST_F(MasterTextTest, EveryTextMatchesTheTableByteForByteInBothLanguages) {
    const std::vector<Row> rows = tableRows();
    // This stops the test if a row was lost in parsing. Otherwise the loops would compare fewer
    // texts and still pass. A new text needs its table row and a new count here and in the other
    // size checks.
    ASSERT_EQ(rows.size(), 34u);
    EXPECT_EQ(MasterText::textMap.size(), 34u);
    for (const Row& row : rows) {
        EXPECT_EQ(MasterText::getText(static_cast<TextId>(row.id)), row.japanese) << row.id;
    }
    // The order Japanese, English, Japanese shows that the unset language gives Japanese and that
    // the change works in both directions.
    UserData::getInstance()->setEnglish();
    for (const Row& row : rows) {
        EXPECT_EQ(MasterText::getText(static_cast<TextId>(row.id)), row.english) << row.id;
    }
    UserData::getInstance()->setJapanese();
    for (const Row& row : rows) {
        EXPECT_EQ(MasterText::getText(static_cast<TextId>(row.id)), row.japanese) << row.id;
    }
}

TEST_F(MasterTextTest, TheLanguageIsAskedOnEveryCall) {
    EXPECT_EQ(MasterText::getText(TextId::Yes), "はい");
    UserData::getInstance()->setEnglish();
    EXPECT_EQ(MasterText::getText(TextId::Yes), "YES");
    // The line break at the start belongs to the text, as do the spaces before the line breaks in
    // the next two checks. An editor that trims white space would break them.
    EXPECT_EQ(MasterText::getText(TextId::RestoreFailed), "\nFailed to restore data.");
    EXPECT_NE(MasterText::getText(TextId::BackupConfirmGoogleAppleX).find("or X \naccount"),
              std::string::npos);
    EXPECT_NE(MasterText::getText(TextId::RestoreConfirm).find("authenticate \nwith"),
              std::string::npos);
    for (TextId id : {TextId::PrivacyPolicy, TextId::NetworkError, TextId::Retry, TextId::Back,
                      TextId::SelectLanguage}) {
        // Each map entry holds a list with one text per language. at() throws for an id that is
        // not in the map, so a lost entry fails the test.
        const std::vector<std::string>& texts = MasterText::textMap.at(id);
        EXPECT_EQ(texts[0], texts[1]) << static_cast<int>(id);
    }
}

TEST_F(MasterTextTest, AnIdOutsideTheTableGivesTheEmptyTextAndAddsNothing) {
    // The ids run from 0 to 33, so 34 is the first one past the end and -1 lies just before the
    // start.
    for (int id : {34, 35, -1, 1000}) {
        EXPECT_EQ(MasterText::getText(static_cast<TextId>(id)), "") << id;
    }
    // The size is checked after the failed lookups because a lookup with operator[] on a standard
    // map would add an empty entry for each unknown id.
    EXPECT_EQ(MasterText::textMap.size(), 34u);
    EXPECT_EQ(MasterText::textMap.count(static_cast<TextId>(34)), 0u);
}
