/*
 * Chooses the data folder and holds an exclusive lock on the directory itself until destruction,
 * so that two copies of the app do not share one.
 */
#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/base/log.h"

namespace app {

DataFolder::DataFolder(const std::string& path, bool temporary_by_default) {
    const std::string chosen = !path.empty()          ? path
                               : temporary_by_default ? temporary_.emplace().path()
                                                      : engine::data_folder();
    // A folder that cannot be written to is only logged, and the app goes on.
    if (const auto problem = engine::use_data_folder(chosen)) {
        engine::log_error("Nothing will be saved: cannot write to the data folder {}: {}", chosen, *problem);
    }

    // O_CLOEXEC keeps the descriptor out of programs this process executes; an inherited one would
    // hold the lock after the app has gone.
    lock_ = open(engine::data_folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        close(lock_);
        throw std::runtime_error(fmt::format("Nubo is already running with the data folder {}", chosen));
    }
}

DataFolder::~DataFolder() {
    if (lock_ >= 0) close(lock_);
}

}  // namespace app
