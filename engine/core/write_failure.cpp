/*
 * Logs the first failure of a run and drops the reasons of later ones, until Succeeded lowers the
 * flag.
 */
#include "engine/core/write_failure.h"

#include "engine/core/log.h"

namespace engine {

void WriteFailureNotice::Failed(const std::string& reason) {
    if (reported_) return;
    reported_ = true;
    Log::Warn("cannot write {} ({}); {}, and further failures of this file are not reported until it works again", file_.string(),
              reason, consequence_);
}

}  // namespace engine
