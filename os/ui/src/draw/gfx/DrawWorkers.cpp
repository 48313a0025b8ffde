/*
 * Runs a drawing callback on Qt's global thread pool and returns at once with a future that
 * delivers its bool, or rethrows whatever the callback threw.
 */
#include "osui/DrawWorkers.h"

#include <QThreadPool>
#include <exception>
#include <memory>

namespace osui::gfx {

std::future<bool> DrawOnWorker(std::function<bool()> draw) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> result = promise->get_future();
    QThreadPool::globalInstance()->start([promise, draw = std::move(draw)] {
        try {
            promise->set_value(draw());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return result;
}

}  // namespace osui::gfx
