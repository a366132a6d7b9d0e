// Everything a game file needs of the runtime.
#pragma once

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/collision.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/hook.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/text_input.h"
#include "platform/window.h"
