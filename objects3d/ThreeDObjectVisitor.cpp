/*
 * Defines the virtual destructor, so derived visitors can be deleted through the base.
 */
#include "objects3d/ThreeDObjectVisitor.h"

ThreeDObjectVisitor::~ThreeDObjectVisitor() = default;
