// Reading GIFT: the file cut into questions, each question into title, text and answer block,
// the block into answers; escapes are undone only once a piece's place is known.
#include "interop/gift_reader.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "interop/text_scan.h"
#include "text/text_case.h"

namespace tq::interop {

namespace {

// Turns GIFT text into a question bank in two passes. read_gift first gathers lines into raw
// questions, cutting at blank lines outside braces, then hands each to read_question, which finds
// the answer block and passes it to read_answers. A step that fails returns its reason, and the
// question joins the refused list with its line. Marks are searched for while the text still holds
// its backslashes; unescape comes after the cut, or an escaped mark would be taken for a real one.
constexpr std::string_view escapable = "~=#{}:\\";

// The first position at or after `from` of one of `chars` that no backslash escapes.
std::size_t find_unescaped(std::string_view s, std::string_view chars, std::size_t from = 0) {
    // A backslash and the character after it are stepped over together, so of two backslashes
    // before a = the first takes the second and the = counts. A backslash at the very end is an
    // ordinary character.
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (chars.find(s[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::size_t find_unescaped_text(std::string_view s, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (s.substr(i).starts_with(text)) return i;
    }
    return std::string_view::npos;
}

// The text with its escapes undone.
std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before a character that is neither escapable nor n stays in the text: \d
        // comes out as \d.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (escapable.find(next) != std::string_view::npos) {
                out += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// HTML text as plain text: tags dropped (those that break a line leave a space), the common
// entities replaced.
std::string without_html(std::string_view s) {
    // The \b keeps longer names from matching, so a pre tag is not taken for a p tag and leaves no
    // space.
    static const std::regex breaking(R"(^</?(p|br|div|li|ul|ol|tr|td|h[1-6])\b)", std::regex::icase);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const auto end = s.find('>', i);
            if (end == std::string_view::npos) break;
            const std::string tag(s.substr(i, end - i + 1));
            if (std::regex_search(tag, breaking)) out += ' ';
            i = end;
            continue;
        }
        out += s[i];
    }
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
        {"&apos;", "'"}, {"&amp;", "&"}};
    // &amp; is replaced last, so that &amp;lt; ends as &lt; and not as <. Each replacement is
    // shorter than its entity, so the inner loop comes to an end.
    for (const auto& [entity, plain] : entities)
        for (std::size_t at; (at = out.find(entity)) != std::string::npos;)
            out.replace(at, entity.size(), plain);
    return out;
}

// The lines a TQ export writes for what GIFT has no place for: "// tq KEY: value".
struct tq_details {
    // Unset means that no such comment was seen; the first value for a key is kept and later ones
    // are ignored.
    std::optional<std::string> title, description, code, prompt, picture;
};

// Takes a "// tq KEY: value" comment into `details`; other comments are left alone.
void read_tq_comment(std::string_view comment, tq_details& details) {
    comment = trim(comment.substr(2));
    if (!comment.starts_with("tq ")) return;
    comment.remove_prefix(3);
    // Only the first colon divides key from value, so "title: Rome: a history" gives "Rome: a
    // history".
    const auto colon = comment.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view key = trim(comment.substr(0, colon));
    for (auto [name, field] : {std::pair{"title", &details.title}, {"description", &details.description},
                               {"code", &details.code}, {"prompt", &details.prompt}, {"picture", &details.picture}})
        if (same_ignoring_case(key, name) && !*field) *field = single_spaced(comment.substr(colon + 1));
}

struct raw_question {
    int line = 0;
    std::string text;
    tq_details details; // of the "// tq" lines before the question (the lesson's among them)
};

// The parts of a GIFT answer: "=" or "~", an optional "%weight%", the text and feedback.
struct gift_answer {
    char mark = '=';
    // Unset when the answer gives no weight; the mark then decides, 100 for = and 0 for ~.
    std::optional<double> weight;
    std::string text, feedback; // escapes undone
    bool arrow = false;         // "->": a matching pair
};

// The parts keep their escapes for the caller to undo. There is one part more than there are
// separators, so even an empty text gives one and front() is valid.
std::vector<std::string> split_unescaped(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = find_unescaped(s, std::string_view(&separator, 1), start)) !=
                         std::string_view::npos;
         start = at + 1)
        parts.emplace_back(s.substr(start, at - start));
    parts.emplace_back(s.substr(start));
    return parts;
}

// Takes the text after the mark: "%50%Paris#Close" gives weight 50, text "Paris" and feedback
// "Close". Without a second % the first one stays in the text.
gift_answer read_answer(char mark, std::string_view body) {
    gift_answer a;
    a.mark = mark;
    body = trim(body);
    if (body.starts_with('%')) {
        const auto end = body.find('%', 1);
        if (end != std::string_view::npos) {
            try {
                a.weight = std::stod(std::string(body.substr(1, end - 1)));
            } catch (const std::exception&) {
                a.weight = -1000; // not a number: never a plain right or wrong answer
            }
            body.remove_prefix(end + 1);
        }
    }
    const auto hash = find_unescaped(body, "#");
    const std::string_view text = body.substr(0, hash);
    a.arrow = find_unescaped_text(text, "->") != std::string_view::npos;
    a.text = single_spaced(unescape(text));
    if (hash != std::string_view::npos) a.feedback = single_spaced(unescape(body.substr(hash + 1)));
    return a;
}

// The whole string must match, so 3.5 and -2e3 pass while 5:0.1 and 1..3 do not.
bool is_number(std::string_view s) {
    static const std::regex number(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    return std::regex_match(s.begin(), s.end(), number);
}

// Reads the answer block into the question, or answers why it cannot.
std::optional<std::string> read_answers(std::string_view block, bank_question& q) {
    // General feedback is cut off before any split at a single #, or its four marks would be read
    // as separators.
    if (const auto general = find_unescaped_text(block, "####"); general != std::string_view::npos)
        block = block.substr(0, general);
    block = trim(block);
    if (block.empty()) return "essay question: no answer to check";
    if (block.front() == '#') {
        // The part is copied because the split's vector is gone after this line, and value only
        // views the text.
        const std::string first = split_unescaped(block.substr(1), '#').front();
        const std::string_view value = trim(first);
        if (!is_number(value)) return "numeric question with a range or tolerance";
        q.kind = question_kind::short_answer;
        q.right.push_back({std::string(value), ""});
        return std::nullopt;
    }
    // Tested before the answer marks are looked for, since a true/false block has none. The first
    // feedback is for the wrong choice and the second for the right one: T#No#Yes gives "No" to
    // False and "Yes" to True.
    const std::vector<std::string> truth = split_unescaped(block, '#');
    const std::string head = single_spaced(unescape(truth[0]));
    if (same_ignoring_case(head, "T") || same_ignoring_case(head, "TRUE") ||
        same_ignoring_case(head, "F") || same_ignoring_case(head, "FALSE")) {
        const bool value = upper_ascii(head[0]) == 'T';
        q.kind = question_kind::true_false;
        auto feedback = [&](std::size_t i) {
            return i < truth.size() ? single_spaced(unescape(truth[i])) : std::string();
        };
        q.right.push_back({value ? "True" : "False", feedback(2)});
        q.wrong.push_back({value ? "False" : "True", feedback(1)});
        return std::nullopt;
    }
    std::vector<gift_answer> answers;
    std::size_t at = find_unescaped(block, "=~");
    if (at == std::string_view::npos || !trim(block.substr(0, at)).empty())
        return "an answer without \"=\" or \"~\" before it";
    // Each answer runs to the next unescaped mark: in "=4 ~5" the marks stand at 0 and 3, so the
    // first body is two characters long. An unescaped = or ~ in feedback therefore starts a new
    // answer.
    while (at != std::string_view::npos) {
        const auto next = find_unescaped(block, "=~", at + 1);
        answers.push_back(read_answer(block[at], block.substr(at + 1, next == std::string_view::npos
                                                                         ? std::string_view::npos
                                                                         : next - at - 1)));
        at = next;
    }
    const bool any_wrong_mark = std::any_of(answers.begin(), answers.end(),
                                            [](const gift_answer& a) { return a.mark == '~'; });
    for (const auto& a : answers) {
        if (a.arrow && a.mark == '=') return "matching question";
        if (a.text.empty()) return "an empty answer";
        // A given weight overrules the mark, so "~%100%Paris" is right and "=%0%Rome" is wrong.
        const double weight = a.weight.value_or(a.mark == '=' ? 100 : 0);
        if (weight > 0 && weight != 100) return "partial credit for an answer";
        (weight == 100 ? q.right : q.wrong).push_back({a.text, a.feedback});
    }
    // Without a ~ the question is a short answer and may have several right ones; with one,
    // exactly one right answer is allowed.
    if (!any_wrong_mark) {
        if (!q.wrong.empty()) return "a short answer that counts as wrong";
        q.kind = question_kind::short_answer;
        return std::nullopt;
    }
    q.kind = question_kind::multiple_choice;
    if (q.right.empty()) return "no right answer";
    if (q.right.size() > 1) return "several right answers";
    return std::nullopt;
}

// One question's raw text into a question, or the reason it cannot be one.
std::optional<std::string> read_question(std::string_view s, bank_question& q) {
    s = trim(s);
    if (s.starts_with("::")) {
        // The search starts behind the opening "::". The title is skipped, not stored.
        const auto end = find_unescaped_text(s, "::", 2);
        if (end == std::string_view::npos) return "a title without its closing \"::\"";
        s = trim(s.substr(end + 2));
    }
    bool html = false;
    // The marker is removed for all four formats, but only html changes how the text is read.
    static const std::regex format(R"(^\[(html|moodle|plain|markdown)\])");
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_search(s.begin(), s.end(), m, format)) {
        html = m[1] == "html";
        s.remove_prefix(static_cast<std::size_t>(m.length(0)));
    }
    const auto open = find_unescaped(s, "{");
    if (open == std::string_view::npos) return "no answer block: a description, not a question";
    const auto close = find_unescaped(s, "}", open + 1);
    if (close == std::string_view::npos) return "the answer block has no closing \"}\"";
    // With no second { the search gives npos, the largest value, and the comparison is false.
    if (find_unescaped(s, "{", open + 1) < close) return "a \"{\" inside the answer block";
    const std::string_view after = s.substr(close + 1);
    if (find_unescaped(after, "{}") != std::string_view::npos) return "a second answer block";
    auto plain = [&](std::string_view piece) {
        return single_spaced(html ? without_html(unescape(piece)) : unescape(piece));
    };
    const std::string before_text = plain(s.substr(0, open)), after_text = plain(after);
    // "Rome is in {=Italy} today." becomes "Rome is in _____ today."
    q.text = after_text.empty() ? before_text
                                : single_spaced(before_text + " _____ " + after_text);
    if (auto why = read_answers(s.substr(open + 1, close - open - 1), q)) return why;
    // read_answer has already undone the escapes here; a second unescape could drop a backslash
    // that belongs to the answer.
    if (html)
        for (auto* list : {&q.right, &q.wrong})
            for (auto& a : *list) a.text = single_spaced(without_html(a.text));
    if (q.text.empty()) return "no question text";
    return std::nullopt;
}

// Braces opened and not closed on a line, escapes counted out.
int brace_balance(std::string_view line) {
    int depth = 0;
    for (std::size_t at = find_unescaped(line, "{}"); at != std::string_view::npos;
         at = find_unescaped(line, "{}", at + 1))
        depth += line[at] == '{' ? 1 : -1;
    return depth;
}

} // namespace

question_bank read_gift(std::string_view text) {
    question_bank bank;
    std::vector<raw_question> raw;
    raw_question current;
    int depth = 0;
    const auto lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i], t = trim(line);
        // A comment line is dropped even inside a question and does not end it. Only those before
        // the question's text are read for details.
        if (t.starts_with("//")) {
            if (current.text.empty()) read_tq_comment(t, current.details);
            continue;
        }
        if (current.text.empty() && t.starts_with("$CATEGORY:")) {
            if (bank.category.empty()) bank.category = single_spaced(t.substr(10));
            continue;
        }
        // A blank line inside open braces belongs to the question. Outside them it ends the
        // question, and depth returns to 0 so that a surplus } does not count against the next
        // one. While there is no text yet, current keeps its details, so comments above a blank
        // line still reach the question below.
        if (t.empty() && depth <= 0) {
            if (!current.text.empty()) raw.push_back(std::move(current)), current = {};
            depth = 0;
            continue;
        }
        if (current.text.empty()) current.line = static_cast<int>(i) + 1;
        current.text.append(line).append("\n");
        depth += brace_balance(line);
    }
    // The last question may have no blank line after it to end it.
    if (!trim(current.text).empty()) raw.push_back(std::move(current));
    for (auto& r : raw) {
        // The lesson's title and description lie in the details of the question that follows them,
        // so they are taken even when that question is refused.
        if (!bank.title) bank.title = r.details.title;
        if (!bank.description) bank.description = r.details.description;
        bank_question q;
        q.line = r.line;
        q.use = std::move(r.details.code);
        q.prompt = std::move(r.details.prompt);
        q.picture = std::move(r.details.picture);
        // A refused question may have left q partly filled, so q enters the bank only on success.
        if (auto why = read_question(r.text, q))
            bank.refused.push_back({r.line, *why});
        else
            bank.questions.push_back(std::move(q));
    }
    return bank;
}

} // namespace tq::interop
