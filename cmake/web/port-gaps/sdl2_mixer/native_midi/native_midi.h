/* Stand-in for the mixer's native MIDI header, which the mixer's source cut for the browser build
 * leaves out: the mixer includes it always but uses it only with native MIDI, which the browser
 * build does not turn on. Copied into the port's sources only where the header is missing. */
#pragma once
