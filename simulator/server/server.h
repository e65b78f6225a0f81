#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/server/http_listener.h"
#include "simulator/server/services.h"

namespace sim {

/// Stands in for the backend, the consent service and the version document, over real HTTP on loopback. It keeps its
/// families in a folder, so that they outlast it. Any thread.
class Server {
public:
    static constexpr std::string_view usage =
        R"(consent grant|refuse        the parent's answer, to every device now and later
challenge CHILD ID          sets a challenge for the child of that name
react CHILD ID EMOJI        reacts to that challenge, once it is completed
remove CHILD                deletes the child's profile
save CHILD plain|deflated TEXT  makes TEXT the child's newest save, its payload encoded so
pin CHILD PIN               gives the child a pin
move-boards CHILD           every board belongs from now on to the child's family
expire                      ends every session
fail ROUTE|all HOW          from now on; HOW is one of
    STATUS                    an HTTP status: another success than 200 comes with the route's reply, a redirect
                              leads back here (STATUS-away: to another host), and neither takes effect
    says-no                   a success whose body says no, and no effect
    cut, stall, drip, endless the reply, cut in half, never sent, sent a byte a second, or followed by blanks
                              without end; all but stall take effect
    empty, wrong-types, hostile, echo  the call takes effect, and the reply is {}, of the wrong types, full of ids
                              that lead out of the data folder, or repeats all that the call sent
    wrong-shape, html, blank, too-large  a 200 whose body is the reply inside another object, a web page, nothing,
                              or 50 MB of text; none takes effect
refuse ROUTE STATUS TEXT    from now on, answers with that status, and takes no effect, where the call holds TEXT
reply ROUTE|all STATUS BODY answers with this from now on
heal                        ends every failure
expect ROUTE COUNT          fails unless the route has been called that often)";

    /// Port 0 takes any free one. Throws when the port or the stored state cannot be had.
    explicit Server(const std::string& folder, int port = 0);
    ~Server();

    const std::string& url() const { return listener_.url(); }

    /// Acts as the parent, or makes a route fail: one line of `usage`. Throws, saying what is allowed, for a bad one.
    void command(std::string_view line);

    /// The names of the routes called so far, in order.
    std::vector<std::string> calls() const;
    /// Every session token that it has handed out, the oldest first.
    std::vector<std::string> session_tokens() const;
    /// The Authorization header, or nothing, of each call that a redirect took to the other host, which keeps them as
    /// a hostile one would.
    std::vector<std::string> authorizations_elsewhere() const;
    Database database() const;

private:
    class Words;

    struct Fault {
        enum class Kind {
            canned,
            cut,
            stall,
            empty,
            wrong_types,
            hostile,
            echo,
            refuse,
            says_no,
            other_success,
            redirect,
            redirect_away,
            wrong_shape,
            html,
            blank,
            too_large,
            drip,
            endless
        };
        Kind kind = Kind::canned;
        Reply reply;
        std::string refused;  ///< What marks the calls that a refusal is for, in their path or body.
        int status = 0;       ///< Of a redirect or another success.
    };

    Reply answer(Call call);
    Reply answer_faultily(const Fault& fault, const Route& route, const Call& call);
    Reply serve_and_store(const Route& route, const Call& call);
    /// What the route would answer, with nothing kept.
    Reply serve_in_vain(const Route& route, const Call& call);
    bool store();

    void consent(Words& words);
    void challenge(Words& words);
    void react(Words& words);
    void remove(Words& words);
    void save(Words& words);
    void pin(Words& words);
    void move_boards(Words& words);
    void expire(Words& words);
    void fail(Words& words);
    void refuse(Words& words);
    void reply(Words& words);
    void heal(Words& words);
    void expect(Words& words);
    Database::Player& child_named(const std::string& name);
    void set_fault(const std::string& route, const Fault& fault);

    mutable std::mutex mutex_;
    std::condition_variable healed_;
    Services services_;
    std::string stored_;  ///< The database as it is on the disk.
    std::map<std::string_view, Fault> faults_;
    std::vector<std::string> calls_;
    std::vector<std::string> session_tokens_;
    std::vector<std::string> authorizations_elsewhere_;
    HttpListener elsewhere_;  ///< Another host, which answers every call with a web page, as a hotel's network does.
    HttpListener listener_;   ///< Last, so that its threads end first.
};

}  // namespace sim
