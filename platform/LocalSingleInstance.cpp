#include "platform/LocalSingleInstance.h"

#include <QLocalServer>

namespace platform {

LocalSingleInstance::LocalSingleInstance(const QString& name) : name_(name) {}
LocalSingleInstance::~LocalSingleInstance() = default;

// Written in full by the single-instance work: until then every copy is the only one.
bool LocalSingleInstance::Claim() { return true; }
void LocalSingleInstance::Listen(std::function<void()>) {}
bool LocalSingleInstance::AskOtherCopyToRaise() { return false; }

}  // namespace platform
