#pragma once
// The maker's pages dismantor opens in the web browser.

namespace orvanta {

constexpr const char* kPurchasePage = "https://www.orvanta.example/buy?offer=stay";
constexpr const char* kFarewellPage = "https://www.orvanta.example/farewell";

}  // namespace orvanta
