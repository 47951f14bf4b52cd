// Everything that a host compiles against. docs/reference.md explains how to use it.
#pragma once

#include "pixlane/call_forms.h"
#include "pixlane/records.h"
#include "pixlane/sampler_mode.h"
#include "pixlane/slots.h"
#include "pixlane/table.h"
#include "pixlane/vectors.h"
