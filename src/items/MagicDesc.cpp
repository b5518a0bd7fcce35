#include "items/MagicDesc.h"

#include <array>
#include <charconv>
#include <string_view>

#include "data/MainData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

using platform::Log;

namespace {

// TCVN3 names of the five series, and the one for a value that is none of them.
constexpr std::array<std::string_view, 5> kSeriesNames = {"Kim ",
                                                          "M\xe9"
                                                          "c ",
                                                          "Thu\xfb ", "Ho\xb6 ", "Th\xe6 "};
constexpr std::string_view kNoSeries = "V\xab ";
// The resources a cost or a gain names, still in the Chinese of the old tables (mana, life,
// stamina, money): the client's fonts show them as they are.
constexpr std::array<std::string_view, 4> kResourceNames = {"\xc4\xda\xc1\xa6", "\xc9\xfa\xc3\xfc", "\xcc\xe5\xc1\xa6",
                                                            "\xbd\xf0\xc7\xae"};
constexpr std::string_view kMale = "Nam ";
constexpr std::string_view kFemale = "N\xf7 ";

void AppendNumber(std::string& strOut, int64_t nValue) {
    std::array<char, 24> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), nValue);
    strOut.append(buf.data(), res.ptr);
}

void AppendPlaceholder(std::string& strOut, char cKind, int32_t nValue, bool bSigned) {
    switch (cKind) {
        case 's':
            strOut += nValue >= 0 && nValue < 5 ? kSeriesNames[static_cast<size_t>(nValue)] : kNoSeries;
            break;
        case 'k':
            strOut += nValue >= 0 && nValue < 4 ? kResourceNames[static_cast<size_t>(nValue)] : kResourceNames[0];
            break;
        case 'd':
            if (!bSigned) {
                AppendNumber(strOut, nValue);
            } else if (nValue >= 1) {
                strOut += '+';
                AppendNumber(strOut, nValue);
            } else {
                // Zero reads "-0" here as the tables' texts always have; the negation is wide
                // so that the smallest value keeps its digits.
                strOut += '-';
                AppendNumber(strOut, -static_cast<int64_t>(nValue));
            }
            break;
        case 'x':
            strOut += nValue == 0 ? kMale : kFemale;
            break;
        default:
            break;
    }
}

}  // namespace

void MagicDesc::Create() {
    m_scMainData.Reset();
    platform::World* world = platform::World::Current();
    platform::GameObject* goMainData = world ? world->FindWithTag("MainData") : nullptr;
    if (!goMainData) {
        Log::Write("Loi MagicDesc Create goMainData == null");
        return;
    }
    m_scMainData = goMainData->GetComponent<MainData>();
    if (!m_scMainData) Log::Write("Loi MagicDesc Create m_scMainData == null");
}

const MainData* MagicDesc::Data() const {
    if (!m_scMainData)
        if (platform::World* world = platform::World::Current())
            if (platform::GameObject* goMainData = world->FindWithTag("MainData"))
                m_scMainData = goMainData->GetComponent<MainData>();
    return m_scMainData.Get();
}

std::string MagicDesc::GetDesc(const ST_KMagicAttrib& kmaData) const {
    std::string strOut;
    AppendDesc(kmaData, strOut);
    return strOut;
}

bool MagicDesc::AppendDesc(const ST_KMagicAttrib& kmaData, std::string& strOut) const {
    const MainData* data = Data();
    if (!data || kmaData.nAttribType < 0) return false;
    const auto& rows = data->m_stMagicDescData.aStMemberMagicDescData;
    if (static_cast<size_t>(kmaData.nAttribType) >= rows.size()) return false;

    const size_t nStart = strOut.size();
    std::string_view strRest = rows[static_cast<size_t>(kmaData.nAttribType)].strDesc;
    for (size_t p = strRest.find('#'); p != std::string_view::npos; p = strRest.find('#')) {
        strOut.append(strRest.substr(0, p));
        // A placeholder cut short by the end of the template ends the text there: there is
        // no kind or value to read.
        if (strRest.size() - p < 4) return strOut.size() > nStart;
        const char cDigit = strRest[p + 2];
        const size_t nIndex = cDigit == '2' ? 1 : cDigit == '3' ? 2 : 0;
        AppendPlaceholder(strOut, strRest[p + 1], kmaData.nValue[nIndex], strRest[p + 3] == '+');
        strRest.remove_prefix(p + 4);
    }
    strOut.append(strRest);
    return strOut.size() > nStart;
}
