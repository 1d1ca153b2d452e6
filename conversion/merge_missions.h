#pragma once
// The merge window's elements: the videos it shows as tiles and the merge
// missions the user builds from them. The window draws and edits these;
// OK turns every mission of two or more videos into a merge-group task.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

struct MergeVideo {
    std::string file;      // the task's SourceFile
    int64_t duration = 0;  // microseconds
    bool selected = false;
    int32_t mission = -1;   // -1: in no mission
    int32_t position = -1;  // place within the mission, -1 none
};

struct MergeMission {
    int32_t id = 0;  // 0-based, also its row
    std::string title;
    bool selected = false;
    int32_t count = 0;
    int64_t duration = 0;
};

// "Merge Item " + (id + 1).
std::string MergeMissionTitle(int32_t id);

class MergeMissions {
public:
    // Adds a loose tile for a file not shown yet.
    void AddVideo(const std::string& file, int64_t duration);
    // Forgets tiles whose file is not in keep (removed from the task list).
    void KeepOnly(const std::vector<std::string>& keep);
    // The task list's "Remove": a merge group by its mission id, any other
    // task by its source file.
    void ForgetMission(int32_t id);
    void ForgetSource(const std::string& file);
    void Clear();

    const std::vector<MergeVideo>& Videos() const { return videos_; }
    const std::vector<MergeMission>& Missions() const { return missions_; }
    // Tile indexes of the loose videos, in tile order.
    std::vector<int> LooseVideos() const;
    // Tile indexes of a mission's videos, by position.
    std::vector<int> MissionVideos(int32_t id) const;

    // A new mission from the selected loose videos (in tile order); -1 and
    // nothing changes when none is selected.
    int32_t NewMission();
    // Dissolves the first selected mission; false when none is selected.
    bool SplitSelected();
    // Puts video into mission id at place (clamped), taking it out of any
    // mission it was in; the others of the mission move up or down.
    bool PlaceVideo(int video, int32_t id, int place);
    // Takes video out of its mission, back among the loose tiles.
    bool Release(int video);
    // Every selected loose video joins mission id at its end.
    bool AddSelectedTo(int32_t id);
    // The selected videos of missions go back among the loose tiles.
    bool ReleaseSelected();

    void SelectVideo(int video, bool selected);
    void SelectOnlyVideo(int video);
    void SelectMission(int32_t id);
    void ClearSelection();
    int SelectedLooseCount() const;
    int32_t SelectedMission() const;  // -1 none

    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

private:
    void renumber(int32_t id);
    void recount(int32_t id);

    std::vector<MergeVideo> videos_;
    std::vector<MergeMission> missions_;
    bool changed_ = false;
};

}  // namespace orvanta
