/*
 * Rethrows the exception being handled inside a nested try, so its type picks the log wording or
 * the sealing answer.
 */
#include "TavloCapture/CaptureFailure.h"

#include "TavloDomain/StorageError.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSystem/PasteboardError.h"

#include <exception>

namespace tavlo::CaptureFailure {

std::string describeCurrent()
{
    try {
        // With no exception being handled, this calls std::terminate; the catch-all below cannot
        // stop it.
        throw;
    } catch (const StorageError& error) {
        return error.what();
    } catch (const PasteboardError& error) {
        return error.what();
    } catch (...) {
        return currentErrorTypeName();
    }
}

bool currentIsSealingFailure()
{
    try {
        throw;
    } catch (const StorageError& error) {
        // Other storage errors give false, so ingest counts no dropped copy.
        return error.errorCase() == StorageError::Case::sealingFailed;
    } catch (...) {
        return false;
    }
}

} // namespace tavlo::CaptureFailure
