#include "services/SocialLoginManager.h"

#include "core/Log.h"

void SocialLoginManager::Login() { Log::Warning("[Login] Social sign-in is not available"); }
