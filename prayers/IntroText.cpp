#include "prayers/IntroText.h"

IntroText::IntroText(PrayerState& state, MainControls& controls, platform::Services& services)
    : state_(state), controls_(controls), services_(services) {}

void IntroText::ShowIntroText() {}
void IntroText::WriteRosaryHeading() {}
void IntroText::WriteDayMysteries() {}
void IntroText::FillMysteryIntros() {}
