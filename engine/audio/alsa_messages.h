#pragma once
// On a machine without a sound card, ALSA's library prints a line on stderr for every
// device SDL probes. SDL's own error already says why no device opened (it ends up in
// one warning line), so those lines are dropped.
namespace qe {

/// Drops ALSA's error lines for the rest of the process; does nothing without ALSA.
void SilenceAlsaMessages();

}  // namespace qe
