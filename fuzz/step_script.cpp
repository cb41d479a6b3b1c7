// The step script: its steps are the file's 4-byte records, as many as the length divided by
// four with halves rounded to even, a trailing partial record padded with spaces; a script
// with no record is refused. LoadStepScript loads exactly those steps, or reports the
// script and leaves none loaded.
#include "fuzz/FuzzSupport.h"
#include "platform/MessageBoxes.h"
#include "sequence/LoadStepScript.h"
#include "sequence/StepScript.h"

namespace {

class CountingMessageBoxes : public platform::MessageBoxes {
  public:
    void Show(const QString&) override { ++shown; }
    int shown = 0;
};

void CheckParsed(const QByteArray& bytes, const StepScript& script) {
    const qint64 count = fuzz::RoundedRecordCount(bytes.size(), 4);
    if (count < 1 || count > 32767) {
        fuzz::Check(!script.Ok() && script.steps.isEmpty(), "a script without steps was read");
        return;
    }
    fuzz::Check(script.Ok(), "a script with steps was refused", script.error.toUtf8());
    fuzz::Check(script.steps.size() == count, "wrong step count");
    for (int k = 0; k < count; ++k) {
        QByteArray record = bytes.mid(k * 4, 4);
        record.append(4 - record.size(), ' ');
        fuzz::Check(script.steps.at(k) == record, "a step is not its record", record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const StepScript parsed = ParseStepScript(bytes);
    CheckParsed(bytes, parsed);

    PrayerState state;
    state.FilesPath = fuzz::ScratchFolder();
    state.Mode = Modes::WayOfTheCross;
    state.DayIndex = 1;
    const QString name = StepScriptName(state, state);
    fuzz::WriteScratch(name, bytes);
    CountingMessageBoxes messages;
    LoadStepScript(state, state.FilesPath, name, messages);
    if (parsed.Ok()) {
        fuzz::Check(messages.shown == 0 && state.FirstStep == 1, "a good script was reported");
        fuzz::Check(state.StepCount == parsed.steps.size() && state.Steps == parsed.steps,
                    "the loaded steps differ from the script's");
    } else {
        fuzz::Check(messages.shown == 1, "a bad script was not reported once");
        fuzz::Check(state.FirstStep == 0 && state.StepCount == 0 && state.Steps.isEmpty(),
                    "a bad script left steps loaded");
    }
    return 0;
}
