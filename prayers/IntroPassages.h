#pragma once

#include <QString>
#include <array>

// The texts of the introductory screen, kept together as content: the passages on prayer
// that open the Rosary, the passages of the Passion that open the Way of the Cross (one of
// each for every weekday, Sunday first), and the introductions of the four mystery sets.
// Bible passages follow the Reina-Valera translation of 1909 in today's spelling.
namespace IntroPassages {

struct Passage {
    QString label;     // written before the passage; only the Rosary's Sunday has one
    QString text;      // one paragraph, without line breaks
    QString citation;  // written after the passage, exactly as shown
    bool citationOnOwnLine;
};

struct MysterySet {
    QString introduction;           // ends with the blank that separates it from the titles
    std::array<QString, 5> titles;  // every title but the last ends with a blank
};

// Entry d is weekday d + 1 (Sunday = 1). The Rosary passages are written between
// straight double quotes, so none of them contains one.
extern const std::array<Passage, 7> RosaryPassages;
extern const std::array<Passage, 7> WayOfTheCrossPassages;

// Entry n - 1 is mystery set n: joyful, sorrowful, glorious, luminous.
extern const std::array<MysterySet, 4> MysterySets;

}  // namespace IntroPassages
