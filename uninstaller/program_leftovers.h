#pragma once
// What the program leaves in its own folder beside what was installed. The
// user's converted videos (OutputVideo/) and downloads (Download_Video/)
// are theirs and stay; the program's own working files go: the analysis
// picture VideoTemp.dat, the download record Download_Video/Download.ini,
// the files of its working folders MergeVideo/ (merge parts) and Subtitle/
// (extracted subtitle tracks), and these four folders when they are empty.

namespace orvanta {

class BeneathDir;

void RemoveProgramLeftovers(const BeneathDir& install);

// Whether the user's own videos stayed: OutputVideo/ or Download_Video/ is
// still in the installation folder.
bool KeepsUsersVideos(const BeneathDir& install);

}  // namespace orvanta
