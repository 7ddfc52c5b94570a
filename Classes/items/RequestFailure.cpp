/*
 * The code alone decides between dialog and toast: the session test comes first, so a `toastZ`
 * passed along with a session error has no effect.
 */
#include "items/RequestFailure.h"

#include "common/DialogUtils.h"
#include "common/LoginReturn.h"
#include "engine/Node.h"
#include "protocol/ErrorCodes.h"

void showRequestFailure(engine::Node* screen, int code, std::optional<int> toastZ) {
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            screen, code, [] { returnToLogin(); }, false);
    } else if (toastZ) {
        DialogUtils::showPopArticle(screen, code, *toastZ, engine::kNoTag);
    } else {
        DialogUtils::showPopArticle(screen, code);
    }
}
