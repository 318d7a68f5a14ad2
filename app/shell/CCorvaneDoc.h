#pragma once

#include "framework/CDocument.h"

/// The program's document: it carries no data, and storing or loading it
/// stores and loads nothing.
class CCorvaneDoc : public CDocument {};
