/*
 * Passes the scene object's waking on to the SDK start-up.
 */
#include "ui/Client.h"

#include "sdk/SDKManager.h"

void Client::Awake() { sdk::SDKManager::OnGameInit(); }
