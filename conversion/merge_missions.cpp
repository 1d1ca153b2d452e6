/*
 * Keeps the assignment of videos to merge missions, their order within each mission and the
 * selection. A video points to its mission by id, or has -1 when loose, and a mission's id is also
 * its index in the mission list, so removing one renumbers those behind it. Each mission's count
 * and duration are derived from the videos and recounted after a change of members. Video numbers
 * are indices too and shift when a video is removed.
 */
#include "conversion/merge_missions.h"

#include <algorithm>

namespace orvanta {

std::string MergeMissionTitle(int32_t id)
{
    return "Merge Item " + std::to_string(id + 1);
}

void MergeMissions::AddVideo(const std::string& file, int64_t duration)
{
    // A file is held once; adding it again changes nothing, not even the stored duration.
    for (const MergeVideo& v : videos_)
        if (v.file == file)
            return;
    videos_.push_back(MergeVideo{file, duration, false, -1, -1});
}

void MergeMissions::KeepOnly(const std::vector<std::string>& keep)
{
    // ForgetSource erases from this vector, so the walk goes backwards to avoid skipping the video
    // after a removed one.
    for (int i = static_cast<int>(videos_.size()) - 1; i >= 0; --i)
        if (std::find(keep.begin(), keep.end(), videos_[static_cast<size_t>(i)].file) == keep.end())
            ForgetSource(videos_[static_cast<size_t>(i)].file);
}

// The videos are erased first, because SplitSelected would otherwise turn them into loose ones.
// The mission is then selected only to let SplitSelected remove it, which also drops any earlier
// selection of another mission.
void MergeMissions::ForgetMission(int32_t id)
{
    // The group's videos left the task list with it.
    videos_.erase(std::remove_if(videos_.begin(), videos_.end(), [id](const MergeVideo& v) { return v.mission == id; }),
                  videos_.end());
    for (MergeMission& m : missions_)
        m.selected = m.id == id;
    SplitSelected();
}

void MergeMissions::ForgetSource(const std::string& file)
{
    for (size_t i = 0; i < videos_.size(); ++i) {
        if (videos_[i].file != file)
            continue;
        // The mission id is read before the erase, which invalidates the element, and is needed
        // afterwards to close the gap in the positions.
        const int32_t id = videos_[i].mission;
        videos_.erase(videos_.begin() + static_cast<std::ptrdiff_t>(i));
        if (id >= 0)
            renumber(id);
        return;
    }
}

void MergeMissions::Clear()
{
    videos_.clear();
    missions_.clear();
    changed_ = false;
}

std::vector<int> MergeMissions::LooseVideos() const
{
    std::vector<int> loose;
    for (size_t i = 0; i < videos_.size(); ++i)
        if (videos_[i].mission < 0)
            loose.push_back(static_cast<int>(i));
    return loose;
}

std::vector<int> MergeMissions::MissionVideos(int32_t id) const
{
    std::vector<int> members;
    for (size_t i = 0; i < videos_.size(); ++i)
        if (videos_[i].mission == id)
            members.push_back(static_cast<int>(i));
    // The vector keeps the order in which videos were added; a mission's own order exists only in
    // the position fields.
    std::stable_sort(members.begin(), members.end(), [this](int a, int b) {
        return videos_[static_cast<size_t>(a)].position < videos_[static_cast<size_t>(b)].position;
    });
    return members;
}

int32_t MergeMissions::NewMission()
{
    // An empty mission is never created here: without a selected loose video the result is -1 and
    // nothing changes.
    if (SelectedLooseCount() == 0)
        return -1;
    const auto id = static_cast<int32_t>(missions_.size());
    missions_.push_back(MergeMission{id, MergeMissionTitle(id), false, 0, 0});
    int32_t position = 0;
    for (MergeVideo& v : videos_) {
        if (v.mission >= 0 || !v.selected)
            continue;
        v.mission = id;
        v.position = position++;
        v.selected = false;
    }
    recount(id);
    changed_ = true;
    return id;
}

bool MergeMissions::SplitSelected()
{
    const int32_t id = SelectedMission();
    if (id < 0)
        return false;
    // Videos of later missions must follow the shift in ids. When mission 1 of three is split, its
    // videos become loose, those of mission 2 now belong to 1, and "Merge Item 3" is retitled
    // "Merge Item 2".
    for (MergeVideo& v : videos_) {
        if (v.mission == id) {
            v.mission = -1;
            v.position = -1;
        } else if (v.mission > id) {
            --v.mission;
        }
    }
    missions_.erase(missions_.begin() + id);
    for (size_t i = static_cast<size_t>(id); i < missions_.size(); ++i) {
        missions_[i].id = static_cast<int32_t>(i);
        missions_[i].title = MergeMissionTitle(missions_[i].id);
    }
    changed_ = true;
    return true;
}

// Serves both for adding a video and for reordering within its mission. The place counts among the
// other members: with A, B, C, moving A to place 2 gives B, C, A. A place out of range is clamped,
// and an unknown video or mission is refused.
bool MergeMissions::PlaceVideo(int video, int32_t id, int place)
{
    if (video < 0 || video >= static_cast<int>(videos_.size()) || id < 0 ||
        id >= static_cast<int32_t>(missions_.size()))
        return false;
    MergeVideo& moved = videos_[static_cast<size_t>(video)];
    const int32_t from = moved.mission;
    std::vector<int> members = MissionVideos(id);
    members.erase(std::remove(members.begin(), members.end(), video), members.end());
    place = std::clamp(place, 0, static_cast<int>(members.size()));
    members.insert(members.begin() + place, video);
    moved.mission = id;
    moved.selected = false;
    for (size_t k = 0; k < members.size(); ++k)
        videos_[static_cast<size_t>(members[k])].position = static_cast<int32_t>(k);
    // The old mission is renumbered only after the video has left it. Within the same mission the
    // loop above has already set the positions.
    if (from >= 0 && from != id)
        renumber(from);
    recount(id);
    changed_ = true;
    return true;
}

bool MergeMissions::Release(int video)
{
    if (video < 0 || video >= static_cast<int>(videos_.size()) || videos_[static_cast<size_t>(video)].mission < 0)
        return false;
    MergeVideo& v = videos_[static_cast<size_t>(video)];
    const int32_t from = v.mission;
    v.mission = -1;
    v.position = -1;
    // This relies on the mission having been set to -1 above; otherwise the video would be counted
    // again.
    renumber(from);
    changed_ = true;
    return true;
}

bool MergeMissions::AddSelectedTo(int32_t id)
{
    if (id < 0 || id >= static_cast<int32_t>(missions_.size()))
        return false;
    bool any = false;
    for (int i = 0; i < static_cast<int>(videos_.size()); ++i) {
        if (videos_[static_cast<size_t>(i)].mission < 0 && videos_[static_cast<size_t>(i)].selected) {
            // The place is past the end on purpose and gets clamped, so selected videos are
            // appended in list order. PlaceVideo also clears each one's selection.
            PlaceVideo(i, id, static_cast<int>(videos_.size()));
            any = true;
        }
    }
    return any;
}

bool MergeMissions::ReleaseSelected()
{
    bool any = false;
    for (int i = 0; i < static_cast<int>(videos_.size()); ++i) {
        if (videos_[static_cast<size_t>(i)].mission >= 0 && videos_[static_cast<size_t>(i)].selected) {
            Release(i);
            // Release leaves the selection alone, so it is cleared here; otherwise the now loose
            // video would count towards the next new mission.
            videos_[static_cast<size_t>(i)].selected = false;
            any = true;
        }
    }
    return any;
}

void MergeMissions::SelectVideo(int video, bool selected)
{
    if (video >= 0 && video < static_cast<int>(videos_.size()))
        videos_[static_cast<size_t>(video)].selected = selected;
}

void MergeMissions::SelectOnlyVideo(int video)
{
    ClearSelection();
    SelectVideo(video, true);
}

void MergeMissions::SelectMission(int32_t id)
{
    // Selects at most one mission; an id that matches none, such as -1, clears the mission
    // selection. Selected videos stay as they are.
    for (MergeMission& m : missions_)
        m.selected = m.id == id;
}

void MergeMissions::ClearSelection()
{
    for (MergeVideo& v : videos_)
        v.selected = false;
    for (MergeMission& m : missions_)
        m.selected = false;
}

int MergeMissions::SelectedLooseCount() const
{
    return static_cast<int>(
        std::count_if(videos_.begin(), videos_.end(), [](const MergeVideo& v) { return v.mission < 0 && v.selected; }));
}

int32_t MergeMissions::SelectedMission() const
{
    for (const MergeMission& m : missions_)
        if (m.selected)
            return m.id;
    return -1;
}

// Positions 0, 1, 2 ... again after a video left mission id.
void MergeMissions::renumber(int32_t id)
{
    const std::vector<int> members = MissionVideos(id);
    for (size_t k = 0; k < members.size(); ++k)
        videos_[static_cast<size_t>(members[k])].position = static_cast<int32_t>(k);
    recount(id);
}

// Both totals are added up afresh rather than adjusted, so they cannot drift from the videos. An
// id outside the list is ignored.
void MergeMissions::recount(int32_t id)
{
    if (id < 0 || id >= static_cast<int32_t>(missions_.size()))
        return;
    MergeMission& m = missions_[static_cast<size_t>(id)];
    m.count = 0;
    m.duration = 0;
    for (const MergeVideo& v : videos_) {
        if (v.mission == id) {
            ++m.count;
            m.duration += v.duration;
        }
    }
}

}  // namespace orvanta
