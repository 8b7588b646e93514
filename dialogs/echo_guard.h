// Keeps a dialog from hearing its own writes as the user's: setting a field's text sends the same
// change notification as typing does. While a Writing lives, the guard says the dialog writes.
#pragma once

class EchoGuard {
public:
    class Writing {
    public:
        explicit Writing(EchoGuard& guard) : guard_(guard), was_(guard.writing_) { guard_.writing_ = true; }
        ~Writing() { guard_.writing_ = was_; }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        EchoGuard& guard_;
        bool was_;
    };

    bool writing() const { return writing_; }

private:
    bool writing_ = false;
};
