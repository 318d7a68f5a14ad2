#pragma once

#include "tests/fixtures/Bytes.h"

/// A 3DO file holding a record of every type the object remapper steps over,
/// polygons of every kind and a line among them, between other sections.
Bytes everyRecordObject();
