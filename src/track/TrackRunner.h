#pragma once
// What the track asks of the runner.

namespace TrackRunner {

// The ground height under the middle lane at the runner, for the saved track position.
float GroundNear();

}  // namespace TrackRunner
