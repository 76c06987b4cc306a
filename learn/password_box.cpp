// The password box: a masked field read back without echo and checked at once.
#include "learn/password_box.h"

#include "common/channel.h"
#include "common/run_state.h"
#include "learn/credential.h"

namespace tq {

// Asks for the password until a reply either submits or cancels it; any other reply starts the
// input again at PASS. The box is closed on both ways out, and a submitted password is checked
// only after the closing.
password_answer password_box(const std::string& hash) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,PASSBOX.AID,10,26");
    if (!run().cga_display) send_command("MERGE,PASSBOX.IMG,10,26");
    send_command("OPTION,EFFECT,VISIBLE");
    for (;;) {
        send_command("SCREEN,FIRST,PASS");
        send_command("EXIT,RET=V,ESC=A");
        send_command("SCREEN,INPUT/RC");
        const std::string reply = read_reply(3);
        if (reply == "RET" || reply == "AOK") {
            send_command("SCREEN,RECOVER,PASS");
            std::string password = read_secret_reply();
            send_command("CLOSE");
            const bool right = password_matches(password, hash);
            // The result is kept in right first, so the typed text can be wiped before returning.
            wipe(password);
            return right ? password_answer::right : password_answer::wrong;
        }
        if (reply == "ESC") {
            send_command("CLOSE");
            return password_answer::cancelled;
        }
    }
}

} // namespace tq
