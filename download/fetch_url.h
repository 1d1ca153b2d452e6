#pragma once
// FetchUrl: the text of a page or picture on the web, read whole into
// memory. Blocks the calling thread for at most its time-outs.

#include <ostream>
#include <string>

namespace orvanta {

// The bytes of the answer at url; empty when the address is not http(s),
// cannot be reached, answers an error status or exceeds 16 MB. With stream
// given, the same bytes are written to it from its start.
std::string FetchUrl(const std::string& url, std::ostream* stream = nullptr);

}  // namespace orvanta
