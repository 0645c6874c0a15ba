#pragma once

#include "engine/registry/TypeBuilder.h"

namespace engine {

// The look's authored fields with their units and limits, declared once for the effect and for
// the preset. `Owner` has the members of ParticleSettings, as its own or through that base.
template <class Owner> void DescribeParticleSettings(TypeBuilder& t) {
    // A member of a base reached as one of `Owner`, so that the field loop reaches it.
    const auto field = [&t]<class M, class C>(const char* name, M C::*member) {
        M Owner::*const own = member;
        return t.Field(name, own);
    };
    field("shape", &Owner::shape);
    field("shapeRadius", &Owner::shapeRadius).AtLeast(0).Unit("wu");
    field("rateOverTime", &Owner::rateOverTime).AtLeast(0).AtMost(100000).Unit("particles/s");
    field("burstCount", &Owner::burstCount).InRange(0, 100000).Unit("particles");
    field("duration", &Owner::duration).AtLeast(0).Unit("s");
    field("startLifetime", &Owner::startLifetime).AtLeast(0).Unit("s");
    field("startSpeed", &Owner::startSpeed).Unit("wu/s");
    field("startVelocity", &Owner::startVelocity).Unit("wu/s");
    field("randomness", &Owner::randomness).Unit("share");
    field("startSize", &Owner::startSize).AtLeast(0).Unit("wu");
    field("endSize", &Owner::endSize).AtLeast(0).Unit("wu");
    field("startColor", &Owner::startColor);
    field("endColor", &Owner::endColor);
    field("gravity", &Owner::gravity).Unit("wu/s²");
    field("drag", &Owner::drag).Unit("1/s");
    field("orbitalSpeed", &Owner::orbitalSpeed).Unit("degrees/s");
    field("maxParticles", &Owner::maxParticles).InRange(0, 100000).Unit("particles");
}

} // namespace engine
