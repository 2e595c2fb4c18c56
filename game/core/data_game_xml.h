#pragma once
// The stored form of DataGame: the XML an object serializer of the .NET kind writes for it.
//
//   <?xml version="1.0" encoding="utf-16"?>
//   <DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <IsMusic>true</IsMusic>
//     ...
//     <GameConfig>
//       <TimeCanWatchAds>45</TimeCanWatchAds>
//     </GameConfig>
//     <Themes>
//       <boolean>true</boolean>
//       ...
//     </Themes>
//     <CurrentTheme>0</CurrentTheme>
//   </DataGame>
//
// One element per field in declaration order, two-space indentation, LF line ends, no final
// line end. The encoding named is "utf-16" because that writer produces an in-memory string;
// the text itself is UTF-8 here, as the preference store keeps it.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data_game.h"

namespace tessaro {

struct DataGameReadReport {
    // False when the text is not XML or its root is not DataGame: nothing was read.
    bool documentRead = true;
    // Why not, or what else was wrong with a document read (an element nested too deep).
    std::string documentProblem;
    // Fields present with a value of the wrong form; they kept their previous values.
    std::vector<std::string> unreadableFields;

    bool Clean() const { return documentRead && documentProblem.empty() && unreadableFields.empty(); }
};

class DataGameXml {
public:
    static std::string Write(const DataGame& record);
    // Overwrites each field of `record` whose element is present and readable; a missing or
    // unreadable element leaves the field as it was; Themes replaces the whole list.
    static DataGameReadReport Read(std::string_view text, DataGame& record);

    // The shortest text that reads back to the same 32-bit float, in the general form: positional
    // up to nine places before the point ("45", "0.1", "100000"), else "1E+30".
    static std::string FormatFloat(float value);
};

}  // namespace tessaro
