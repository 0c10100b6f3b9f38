#include "platform/web/PrefixedLineBuffer.h"

namespace qm {

PrefixedLineBuffer::int_type PrefixedLineBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) == '\n') {
        out_ << prefix_ << line_ << std::endl;
        line_.clear();
    } else {
        line_ += traits_type::to_char_type(c);
    }
    return c;
}

int PrefixedLineBuffer::sync() {
    // A line is only ever written whole: an unfinished one waits for its end.
    out_.flush();
    return 0;
}

}  // namespace qm
