#pragma once

#include <string>

#include "core/GameDef.h"
#include "platform/Ref.h"

class MainData;

// Turns one magic attribute into the line a tooltip shows: the attribute's template from the
// magic-description table with its placeholders filled from the three values. The world owner
// keeps the one describer; the item and skill tooltips share it. It keeps nothing between
// calls, and reads the table at each call.
//
// A placeholder is "#", a kind, a value digit and a sign: kind "s" writes a series name, "k" a
// resource name, "d" a number ("+" as the fourth character for the signed form), "x" a sex;
// "m" and any other kind write nothing. Value digits "1".."3" pick a value, anything else the
// first.
class MagicDesc {
public:
    // Finds the data hub by its tag.
    void Create();

    // The expanded template of kmaData's attribute; empty for an id outside the table or
    // without the data hub.
    std::string GetDesc(const ST_KMagicAttrib& kmaData) const;
    // The same, appended to strOut; false, appending nothing, where GetDesc is empty.
    bool AppendDesc(const ST_KMagicAttrib& kmaData, std::string& strOut) const;

    // Looked up again at a call while still missing: the data hub's object may not be active
    // yet when the world owner is made, and is by the time a tooltip is asked for.
    mutable platform::Ref<MainData> m_scMainData;

private:
    const MainData* Data() const;
};
