/*
 * Fills a RouteServer with fixed pages and files and returns the addresses a test starts from.
 * Absolute links are built with server.Url while the routes are set, so the pages are tied to that
 * one server. Paths appear both as routes and inside page text, so a renamed route must change in
 * both places.
 */
#include "tests/support/analysis_site.h"

namespace orvanta::test {

namespace {

Route Html(const std::string& body)
{
    return Route{"200 OK", "", "text/html; charset=utf-8", "<!DOCTYPE html><html><body>" + body + "</body></html>"};
}

const char* kForm = "<form action=\"%s\" method=\"get\"><input type=\"text\" name=\"u\">"
                    "<input type=\"submit\" value=\"Analyse\"></form>";

// Puts action in place of the "%s", which is a plain marker here and not a printf format. Without
// it in kForm, find would give npos and replace would throw. Submitting by GET opens action with
// "?u=" and the typed text.
std::string Form(const std::string& action)
{
    std::string form = kForm;
    form.replace(form.find("%s"), 2, action);
    return form;
}

}  // namespace

AnalysisSite ServeAnalysisSite(RouteServer& server, const std::string& video, const std::string& other,
                               const std::string& picture)
{
    AnalysisSite site;
    site.page1 = server.Url("/yt");
    site.page2 = server.Url("/other");
    site.youtubeAddress = server.Url("/watch?v=1&from=http://www.youtube.com/watch?v=1");
    // No route here answers this address; title and picture for this kind come from the result
    // page instead.
    site.otherAddress = "https://vimeo.com/123456";

    server.Set("/yt", Html(Form("/yt/result")));
    // The first load lacks step=2 and reloads with it added, which also ends the loop. "&step=2"
    // relies on the "?u=" the form has already put in the address. decode() splits the text at ";"
    // into links and each link at "|" into address and label.
    server.Set("/yt/result",
               Html("<script>document.cookie='sid=42; path=/';"
                    "window.addEventListener('load',function(){if(location.search.indexOf('step=2')<0)"
                    "setTimeout(function(){location.replace(location.href+'&step=2');},500);});"
                    "function decode(){var t=document.getElementsByTagName('TEXTAREA')[0].value.split(';');"
                    "for(var i=0;i<t.length;i++){var p=t[i].split('|');var a=document.createElement('a');"
                    "a.href=p[0];a.textContent='Download   ('+p[1]+')';document.body.appendChild(a);}}</script>"
                    "<a href=\"" +
                    server.Url("/info?u=http://www.youtube.com/get_video_info?video_id=1") +
                    "\">information</a><textarea></textarea>"
                    "<input type=\"button\" value=\"Decode\" onclick=\"decode()\">"));
    // Must keep the form decode() expects. The line break before ";" ends up in the first label,
    // not in the second address.
    server.Set("/info", Route{"200 OK", "", "text/plain",
                              server.Url("/files/clip.mp4") + "|MP4 160x120\r\n;" + server.Url("/files/clip.flv") +
                                  "|FLV 160x120"});
    server.Set("/watch", Html("\n<meta property=\"og:title\" content=\"Best Clip #1 (HD)\"/>\n"
                              "<meta property=\"og:image\" content=\"" +
                              server.Url("/thumb.png") + "\"/>\n"));
    server.Set("/other", Html(Form("/other/result")));
    // The file links are relative, unlike the absolute ones in /info, so a reader has to resolve
    // them against the page's address.
    server.Set("/other/result",
               Html("<a href=\"/files/clip.mp4\">? Download mp4 quality:<b>160x120</b></a><br>"
                    "<a href=\"/files/clip.flv\">? Download flv quality:<b>160x120</b></a>"
                    "<a href=\"/files/gone.webm\">? Download webm quality:<b>640x360</b></a>"
                    "<a href=\"ftp://127.0.0.1/clip.3gp\">? Download 3gp quality:<b>176x144</b></a>"
                    "<div id=\"info\" class=\"j\"><img class=\"m\" src=\"" +
                    server.Url("/thumb.png") + "\"><a href=\"#\">Other Clip</a></div>"));
    server.Set("/thumb.png", Route{"200 OK", "", "image/png", picture});
    server.Set("/files/clip.mp4", Route{"200 OK", "", "video/mp4", video});
    server.Set("/files/clip.flv", Route{"200 OK", "", "video/x-flv", other});
    return site;
}

}  // namespace orvanta::test
