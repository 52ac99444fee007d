#include "track/TrackRunner.h"

namespace TrackRunner {

float GroundNear() {
    return 0;
}

}  // namespace TrackRunner
