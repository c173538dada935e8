#pragma once

#include <memory>
#include <vector>

#include "data/TableSingleton.h"
#include "data/types/CourseCategoryData.h"
#include "data/types/FilterCondition.h"
#include "data/types/SortType.h"

namespace murex {

// The process-wide current selection: course, song, chart and chart index, the song list's
// order and filter groups, the course category shown, and the app version the asset server
// requires. Not saved: every run starts from the defaults. Setters store, nothing more.
// Created on the first getInstance(), which reads the master course table (so make it only
// once "master.db" is in place), and never destroyed. Main thread only.
//
// Decision: the selected chart id starts at 0 (no chart); every road to a download or a
// play sets it first.
class GlobalVariables final : public TableSingleton<GlobalVariables> {
public:
    // The active filter groups, read and replaced directly by song selection.
    std::vector<std::shared_ptr<FilterConditions>> musicFilterConditions;

    virtual SortType getSortType() const { return _sortType; }
    virtual void setSortType(SortType type) { _sortType = type; }
    // 0: no course (single-song play).
    virtual int getSelectedCourseId() const { return _selectedCourseId; }
    virtual void setSelectedCourseId(int id) { _selectedCourseId = id; }
    virtual int getSelectedMusicId() const { return _selectedMusicId; }
    virtual void setSelectedMusicId(int id) { _selectedMusicId = id; }
    virtual int getSelectedNoteId() const { return _selectedNoteId; }
    virtual void setSelectedNoteId(int id) { _selectedNoteId = id; }
    // The difficulty 0 to 4 of the selected chart: its chart id minus its song id.
    virtual int getSelectedLevelIndex() const { return _selectedLevelIndex; }
    virtual void setSelectedLevelIndex(int index) { _selectedLevelIndex = index; }
    virtual bool getEnableMusicFilter() const { return _enableMusicFilter; }
    virtual void setEnableMusicFilter(bool enable) { _enableMusicFilter = enable; }
    virtual CourseCategoryData::CategoryType getCourseFilterCategoryType() const {
        return _courseFilterCategoryType;
    }
    virtual void setCourseFilterCategoryType(CourseCategoryData::CategoryType type) {
        _courseFilterCategoryType = type;
    }
    // 0 until the loading scene has read the version file.
    virtual int getRequiredVersion() const { return _requiredVersion; }
    virtual void setRequiredVersion(int version) { _requiredVersion = version; }

private:
    friend class TableSingleton<GlobalVariables>;
    GlobalVariables();

    SortType _sortType = SortType::Default;
    int _selectedCourseId = 0;
    int _selectedMusicId = 1000;
    int _selectedNoteId = 0;
    int _selectedLevelIndex = 0;
    bool _enableMusicFilter = true;
    CourseCategoryData::CategoryType _courseFilterCategoryType = 0;
    int _requiredVersion = 0;
};

}  // namespace murex
