/*
 * Turns page text into the data of a download offer by plain string search, without an HTML
 * parser. The reading functions look for fixed markers and take the text at set distances from
 * them, so they depend on the exact layout of the pages. OfferedFiles filters finished links by
 * address and size and keeps the order it was given. No function here keeps state between calls.
 */
#include "download/link_analysis.h"

#include <algorithm>
#include <cctype>

#include "download/http_url.h"
#include "platform/outside_text.h"
#include "core/plain_text.h"

namespace orvanta {

namespace {

// Position just after the first of forms found in lowered text from at,
// npos when none is there.
size_t AfterAny(const std::string& lowered, const std::vector<std::string>& forms, size_t at = 0)
{
    size_t best = std::string::npos;
    size_t end = std::string::npos;
    for (const std::string& form : forms) {
        const size_t found = lowered.find(form, at);
        // The earliest match in the text wins, whatever the order of the forms; at equal positions
        // the form listed first stays.
        if (found != std::string::npos && (best == std::string::npos || found < best)) {
            best = found;
            end = found + form.size();
        }
    }
    return end;
}

}  // namespace

int ServiceKindOf(const std::string& address)
{
    struct Page {
        const char* prefix;
        int kind;
    };
    static const Page pages[] = {
        {"www.youtube.com/watch?", 1}, {"vimeo.com/", 2},         {"www.facebook.com/photo.php?", 2},
        {"www.liveleak.com/view?", 2}, {"www.metacafe.com/watch/", 2},
    };
    for (const Page& page : pages)
        for (const char* scheme : {"http://", "https://"})
            if (address.find(std::string(scheme) + page.prefix) != std::string::npos)
                return page.kind;
    return 0;
}

std::string UnscrambleAddress(const std::string& scrambled, int offset)
{
    std::string address = scrambled;
    for (char& c : address)
        c = static_cast<char>(static_cast<unsigned char>(c) - offset);
    return "http://" + address;
}

std::string ScrambleAddress(const std::string& address, int offset)
{
    std::string text = address.rfind("http://", 0) == 0 ? address.substr(7) : address;
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) + offset);
    return text;
}

std::string YoutubeLinkLabel(const std::string& linkText)
{
    // 13 is the 12 leading characters plus the last one, so a text this short has no label left
    // and the subtraction below cannot wrap.
    if (linkText.size() <= 13)
        return {};
    return linkText.substr(12, linkText.size() - 13);
}

std::vector<std::string> OtherServiceLabels(const std::string& markup)
{
    const std::string upper = UpperCase(markup);
    const std::string marker = "? DOWNLOAD ";
    std::vector<std::string> labels;
    // The marker is 11 characters long, so the three-letter format word starts at at + 11, right
    // behind it.
    for (size_t at = upper.find(marker); at != std::string::npos; at = upper.find(marker, at + 1)) {
        // substr throws when its start lies past the end of the text, so a marker too close to the
        // end stops the search.
        if (at + 26 > upper.size())
            break;
        // Without a closing tag the label runs to the end of the markup.
        const size_t end = upper.find("</B>", at + 26);
        const std::string rest = upper.substr(at + 26, end == std::string::npos ? std::string::npos : end - at - 26);
        labels.push_back(upper.substr(at + 11, 3) + ", " + rest);
    }
    return labels;
}

std::string OgProperty(const std::string& page, const std::string& name)
{
    const std::string marker = "property=\"og:" + name + "\" content=\"";
    size_t start = 0;
    while (start < page.size()) {
        size_t end = page.find('\n', start);
        if (end == std::string::npos)
            end = page.size();
        const std::string line = page.substr(start, end - start);
        const size_t found = line.find(marker);
        if (found != std::string::npos) {
            const size_t from = found + marker.size();
            const size_t close = line.find('>');
            // The content is at least two characters short of the ">", and this check keeps the
            // unsigned subtraction below from wrapping. With Clip"/> the ">" stands 6 after from,
            // and 6 - 2 leaves the 4 characters of Clip.
            if (close == std::string::npos || close < from + 2)
                return {};
            return line.substr(from, close - 2 - from);
        }
        start = end + 1;
    }
    return {};
}

InfoBlock ReadInfoBlock(const std::string& markup)
{
    // The browser writes the attributes quoted; the page's own text may not.
    const std::string lowered = LowerCase(markup);
    // Positions found in lowered are used on markup, so that the address and title keep their
    // letter case. This holds only while LowerCase leaves the length of the text unchanged.
    InfoBlock block;
    const size_t info = AfterAny(lowered, {"id=info class=j>", "id=\"info\" class=\"j\">"});
    if (info == std::string::npos)
        return block;
    const size_t src = AfterAny(lowered, {"img class=m src=\"", "img class=\"m\" src=\""}, info);
    if (src == std::string::npos)
        return block;
    const size_t quote = markup.find('"', src);
    if (quote == std::string::npos)
        return block;
    block.picture = markup.substr(src, quote - src);
    const size_t link = lowered.find("<a", quote);
    // A missing link passes its npos on to open, so the block returns with its picture and an
    // empty title.
    const size_t open = link == std::string::npos ? link : markup.find('>', link);
    if (open != std::string::npos) {
        const size_t close = markup.find('<', open + 1);
        block.title = markup.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    return block;
}

std::vector<OfferedFile> OfferedFiles(const std::vector<FileLink>& links, const SizeQuery& sizeOf)
{
    std::vector<OfferedFile> files;
    for (const FileLink& link : links) {
        // Checked before sizeOf is called, so that no query is made for an address that would be
        // dropped anyway.
        if (!IsHttpAddress(link.address))
            continue;
        const int64_t size = sizeOf(link.address);
        if (size > 0)
            files.push_back(OfferedFile{PrintableOutsideText(link.label), link.address, size});
    }
    return files;
}

}  // namespace orvanta
