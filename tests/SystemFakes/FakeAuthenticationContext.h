// Local authentication as the test decides: which policies can be evaluated, and what the user
// answers (a flag, or an error).
#pragma once

#include "TavloSystem/AuthenticationContext.h"

#include <exception>
#include <set>
#include <vector>

namespace tavlo::testing {

class FakeAuthenticationContext final : public AuthenticationContext {
public:
    std::set<AuthenticationPolicy> evaluable{AuthenticationPolicy::deviceOwnerAuthentication};
    bool answer = true;
    std::exception_ptr error; // thrown by evaluatePolicy when set
    std::vector<std::string> reasons;

    bool canEvaluatePolicy(AuthenticationPolicy policy) override { return evaluable.contains(policy); }
    Task<bool> evaluatePolicy(AuthenticationPolicy /*policy*/, std::string localizedReason) override
    {
        reasons.push_back(std::move(localizedReason));
        if (error)
            std::rethrow_exception(error);
        co_return answer;
    }
};

} // namespace tavlo::testing
