#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/records/MusicData.h"
#include "data/records/ScoreData.h"
#include "library/PopupBase.h"

namespace engine {
class Sprite;
}

namespace vexelLib {
class CustomLabel;
class SequentialToggleButton;
}  // namespace vexelLib

namespace murex {

// The player's records, opened from the play options. Skill exam: for one course version
// (newest first, cycled by a button) the highest course of that version the player has
// cleared, as a rank picture, and its achievement. Chart records: for one chart category
// (cycled by a button, starting at all charts) how many charts it has, and how many of them
// the player holds at each rank and each clear type; a chart without a record, or with rank
// or state 0, adds to the total only.
//
// A difficulty category takes the chart whose difficulty index (chart id - song id) is the
// parameter, so a song lacking that chart is not counted in it. Decision: without any course
// version the version button shows no frame and does nothing, and the exam reads "no data".
//
// The songs and scores are copied into process-wide lists at every init (kept until the next
// one). Ownership: create returns a self-releasing popup; open(true) adds it to the running
// scene; the close button closes it with close(false), so it stays a hidden child of the scene
// and each records tap builds a new one. Main thread only.
class ProfilePopup : public vexelLib::PopupBase {
public:
    enum class ChartCategoryType : int { All = 0, Difficulty = 1, ChaosDifficulty = 2, Level = 3 };

    struct ChartCategory {
        std::string frame;
        ChartCategoryType type;
        int parameter;
    };

    // The last required version whose records know levels up to 12 only.
    static constexpr int LAST_VERSION_WITHOUT_LEVEL_13 = 251;

    static ProfilePopup* create();

    ~ProfilePopup() override;

    // False when the popup base cannot be initialised.
    bool init() override;

    // Fills the skill-exam section for a course version.
    void updateSkillExam(engine::Sprite* rankSprite, vexelLib::CustomLabel* percentLabel,
                         int version);
    // clearLabels: 5 labels for clear types 1 to 5; rankLabels: 6 labels for ranks 1 to 6.
    void updateChartRecords(ChartCategoryType type, int parameter,
                            std::vector<vexelLib::CustomLabel*> clearLabels,
                            std::vector<vexelLib::CustomLabel*> rankLabels,
                            vexelLib::CustomLabel* totalLabel);

    // The category button's list for a required version.
    static std::vector<ChartCategory> chartCategories(int requiredVersion);

    static const std::vector<MusicData>& getAllMusic() { return allMusic; }
    static const std::vector<ScoreData>& getAllScores() { return allScores; }

    vexelLib::SequentialToggleButton* getVersionButton() const { return versionButton; }
    vexelLib::SequentialToggleButton* getCategoryButton() const { return categoryButton; }
    engine::Sprite* getExamRankSprite() const { return examRankSprite; }
    vexelLib::CustomLabel* getPercentLabel() const { return percentLabel; }
    vexelLib::CustomLabel* getTotalLabel() const { return totalLabel; }
    // Top to bottom as shown: all perfect to failed, S+ to D.
    const std::vector<vexelLib::CustomLabel*>& getClearTypeLabels() const {
        return clearTypeLabels;
    }
    const std::vector<vexelLib::CustomLabel*>& getRankLabels() const { return rankLabels; }

protected:
    ProfilePopup() = default;

private:
    static std::vector<MusicData> allMusic;
    static std::vector<ScoreData> allScores;

    std::vector<ChartCategory> categories;
    vexelLib::SequentialToggleButton* versionButton = nullptr;
    vexelLib::SequentialToggleButton* categoryButton = nullptr;
    engine::Sprite* examRankSprite = nullptr;
    vexelLib::CustomLabel* percentLabel = nullptr;
    vexelLib::CustomLabel* totalLabel = nullptr;
    std::vector<vexelLib::CustomLabel*> clearTypeLabels;
    std::vector<vexelLib::CustomLabel*> rankLabels;
};

}  // namespace murex
