#include "info/update_check.h"

#include "platform/http_get.h"
#include "platform/ini_file.h"
#include "platform/outside_text.h"
#include "platform/program_folder.h"

namespace orvanta {

namespace {
// up.txt is a few lines; anything much larger is not an update description.
constexpr size_t kDescriptionCap = 64 * 1024;
}  // namespace

std::string UpdateDescriptionAddress(const std::string& programFolder)
{
    const std::string server =
        IniFile(programFolder + "Se001.ini").ReadString("Update", "Server", kDefaultUpdateServer);
    // A Server entry that is present but empty also falls back to the default. The slash is added
    // first, so a folder ending in "update" gives "update/up.txt".
    return WithTrailingSlash(server.empty() ? std::string(kDefaultUpdateServer) : server) + "up.txt";
}

UpdateCheckResult RunUpdateCheck(const UpdateCheckSetup& setup)
{
    HttpGetRequest request;
    request.url = setup.address;
    request.agent = setup.agent;
    request.connectTimeoutMs = setup.connectTimeoutMs;
    request.totalTimeoutMs = setup.totalTimeoutMs;
    request.stallTimeoutMs = setup.totalTimeoutMs;
    request.maxBytes = kDescriptionCap;
    request.cancel = setup.cancel;
    const HttpGetResult fetched = HttpGet(request);

    UpdateCheckResult result;
    result.fetched = fetched.ok;
    if (!fetched.ok) {
        result.error = fetched.error;
        return result;
    }
    result.evaluation = EvaluateUpdateDescription(fetched.body, setup.ownVersion);
    // What the server wrote is shown in a window and printed on terminals:
    // nothing in it may act as a control sequence there.
    UpdateEvaluation& evaluation = result.evaluation;
    evaluation.newVersion = PrintableOutsideText(evaluation.newVersion);
    evaluation.notice.message = PrintableOutsideText(evaluation.notice.message);
    evaluation.notice.link = PrintableOutsideText(evaluation.notice.link);
    return result;
}

}  // namespace orvanta
