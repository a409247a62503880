#pragma once
// A window made the first time it is needed and owned by its parent from
// then on. Most dialogs are never opened in a session: making them all at
// start-up cost memory and time for nothing.

#include <functional>

#include <QPointer>
#include <QWidget>

template <typename T>
class TOnDemand {
public:
    using TMake = std::function<T*(QWidget* owner)>;

    TOnDemand() = default;
    TOnDemand(QWidget* owner, TMake make) : owner_(owner), make_(std::move(make)) {}

    // The window, made now if it is not yet. Null once the owner is gone
    // (a window made then would have no one to delete it).
    T* Get()
    {
        if (!made_ && owner_ && make_)
            made_ = make_(owner_);
        return made_;
    }

    // The window if it was made; never makes it.
    T* IfMade() const { return made_; }

private:
    QPointer<QWidget> owner_;
    TMake make_;
    QPointer<T> made_;
};
