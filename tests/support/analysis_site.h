#pragma once
// Fake analysis pages for the downloads, served by a RouteServer on
// 127.0.0.1: for each service kind a page with a form (a text field and a
// submit button) whose result page offers the video in two qualities, as
// the outside analysis pages did; a video page with og:image and og:title;
// the picture and the video files.
//
// Kind 1 (YouTube): /yt holds the form; /yt/result loads a second time by
// itself (half a second after its first load; when the analysis misses it,
// its second wait only runs longer), sets the cookie sid=42, links the video information (whose
// address contains YouTube's get_video_info address, but points here) and
// turns the information put into its TEXTAREA into "Download   (...)"
// links when its button is pressed. Kind 2: /other/result lists
// "? Download ..." links and the information block with picture and title;
// of its four links only the first two can be offered (the third's file
// is missing, the fourth is no web address).

#include <string>

#include "tests/support/route_server.h"

namespace orvanta::test {

struct AnalysisSite {
    // The analysis pages, plain (with "http://").
    std::string page1;
    std::string page2;
    // Video page addresses the user would paste, one per kind.
    std::string youtubeAddress;
    std::string otherAddress;
};

// video is the first quality's file, other the second's; picture the
// thumbnail's bytes.
AnalysisSite ServeAnalysisSite(RouteServer& server, const std::string& video, const std::string& other,
                               const std::string& picture);

}  // namespace orvanta::test
