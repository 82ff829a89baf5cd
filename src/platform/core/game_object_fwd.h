/*
 * Lets a header name GameObject by pointer or reference without including its full definition.
 */
#pragma once
namespace pw {
class GameObject;
}
