#pragma once

// A per-sample effect. Owners hold effects by value and never delete one through this
// interface, so it has no virtual destructor.
class AudioDevEffect
{
public:
    virtual void setSampleRate(float newSampleRate) = 0;
    virtual void processSample(float& sample) = 0;

protected:
    ~AudioDevEffect() = default;
};
