#include <cadhost/states/object_state.h>

KyObjectState::~KyObjectState() = default;
