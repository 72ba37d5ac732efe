// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task_export.h"

#include "lesson/task_picture.h"

#include <cstdio>
#include <map>

namespace rs232::lesson {

namespace {

// Turns a list of generated tasks into four outputs: a JSON array, a plain-text answer key, Moodle
// XML and GIFT quiz text. The JSON and the answer key walk the tasks directly. The two quiz
// formats first turn each task into Question records through questionsOf, where a timing task
// becomes three numerical questions and error and range tasks become multiple choice. grouped then
// collects them by category, and each group is written under its own category line. A Question
// points at its task, so questions live only within one export call while the caller's task list
// is alive.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Enough digits that a figure recomputed from the inputs agrees to far better than any tolerance.
std::string jsonNumber(double value)
{
    char text[40];
    // Six decimals, e.g. 104.1666… is written 104.166667.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string xmlEscaped(std::string_view text)
{
    // Escapes what matters in element text and in double-quoted attributes; apostrophes stay as
    // they are, since every attribute written here uses double quotes.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char *say(Language language, const char *english, const char *hungarian)
{
    // Any language other than English gets the Hungarian text.
    return language == Language::English ? english : hungarian;
}

// One question of an export: a timing task gives three (its figures), every other task one.
enum class QuestionType { ShortAnswer, Numerical, MultiChoice };

struct Choice
{
    std::string text;
    bool right = false;
};

struct Question
{
    std::string category; // below the set's category
    std::string name;
    std::string text;
    std::string feedback;
    QuestionType type = QuestionType::ShortAnswer;
    std::vector<std::string> answers; // short answers, all right
    // Used only by numerical questions: the expected figure and the absolute error allowed.
    double number = 0.0, tolerance = 0.0;
    std::string unit;
    // Used only by multiple choice; right marks a choice that scores full marks.
    std::vector<Choice> choices;
    // The task the question came from, used for its picture and file name; it points into the
    // caller's task list.
    const Task *task = nullptr;
};

// The ways of writing a byte that a short-answer question takes (Moodle compares them ignoring case).
std::vector<std::string> byteAnswers(const Task &task)
{
    // If byteHex gives "41", the list starts "41", "0x41", "41h"; the decimal form is added only
    // when its text differs from the hex text.
    const std::string hex = byteHex(task.value, task.framing);
    std::vector<std::string> answers{hex, "0x" + hex, hex + "h"};
    const std::string decimalText = std::to_string(task.value);
    if (decimalText != hex)
        answers.push_back(decimalText);
    const std::string words = answerWords(task, Language::English);
    // The character is taken from the English answer wording, from just after its first apostrophe
    // up to but not including the last character; for words ending in 'A' this gives A. It is
    // added only when no number form already equals it.
    const std::size_t quote = words.find('\'');
    if (quote != std::string::npos) {
        std::string character = words.substr(quote + 1, words.size() - quote - 2);
        if (character == "*")
            character = "\\*"; // a bare asterisk is Moodle's wildcard
        bool known = false;
        for (const std::string &answer : answers)
            known = known || answer == character;
        if (!known)
            answers.push_back(character);
    }
    return answers;
}

std::vector<Question> questionsOf(const Task &task, Language language)
{
    Question q;
    // Fields shared by every question of this task are set once; the switch then fills in the
    // answer part, and a timing task is split after it.
    q.task = &task;
    q.category = kindTitle(task.kind, language);
    q.name = task.code + " #" + std::to_string(task.number) + " " + kindTitle(task.kind, language);
    q.text = questionText(task, language);
    q.feedback = solutionText(task, language);
    switch (task.kind) {
    case TaskKind::ReadByte:
        q.answers = byteAnswers(task);
        return {q};
    case TaskKind::FrameOfByte:
    case TaskKind::Parity:
    case TaskKind::Framing:
        // These kinds take the single canonical answer text as their only short answer.
        q.answers = {answerText(task)};
        return {q};
    case TaskKind::Error:
        q.type = QuestionType::MultiChoice;
        for (LineError error : {LineError::None, LineError::Framing, LineError::Parity, LineError::Break}) {
            // Each choice is worded from a copy of the task given that error, so the choices read
            // like real answers; the choice whose error matches the task's error is marked right.
            Task shown = task;
            shown.error = error;
            q.choices.push_back({answerWords(shown, language), error == task.error});
        }
        return {q};
    case TaskKind::Range:
        q.type = QuestionType::MultiChoice;
        q.choices = {{say(language, "yes", "igen"), task.readsRight},
                     {say(language, "no", "nem"), !task.readsRight}};
        return {q};
    case TaskKind::Timing:
        break;
    }
    // The three figures are listed in the order the timing answers are checked; a unit beginning
    // with a slash marks a rate.
    const struct
    {
        const char *english, *hungarian, *unit;
        double value;
    } figures[3] = {
        {"bit time", "bitidő", "µs", task.timing.bitTimeUs},
        {"frame time", "keretidő", "µs", task.timing.frameTimeUs},
        {"bytes per second", "bájt másodpercenként", "/s", task.timing.bytesPerSecond},
    };
    std::vector<Question> questions;
    for (const auto &figure : figures) {
        // Each part copies the whole question and extends its category, name and text with the
        // figure's label, so the three parts land in three separate categories.
        Question part = q;
        const std::string label = say(language, figure.english, figure.hungarian);
        part.category = q.category + " - " + label;
        part.name = q.name + " - " + label;
        // A rate gets only a full stop after its label, while a time gets its unit in brackets, as
        // in "bit time (µs).".
        part.text = q.text + " " + say(language, "Here give the ", "Itt ezt add meg: ") + label +
                    (figure.unit[0] == '/' ? "." : std::string(" (") + figure.unit + ").");
        part.type = QuestionType::Numerical;
        part.number = figure.value;
        // Half a percent of the value, the same fraction as kTimingTolerance, e.g. 104.17 allows
        // ±0.52.
        part.tolerance = figure.value * 0.005;
        // Rates carry no unit in the question, so µs is the only unit ever offered.
        part.unit = figure.unit[0] == '/' ? std::string() : figure.unit;
        questions.push_back(part);
    }
    return questions;
}

// The questions of all tasks grouped by category, in the order the categories first appear.
std::vector<std::pair<std::string, std::vector<Question>>> grouped(const std::vector<Task> &tasks,
                                                                   Language language)
{
    std::vector<std::pair<std::string, std::vector<Question>>> groups;
    for (const Task &task : tasks)
        for (Question &q : questionsOf(task, language)) {
            // A linear search over the groups found so far keeps categories in the order they
            // first appear; within a group, questions keep task order.
            auto it = groups.begin();
            while (it != groups.end() && it->first != q.category)
                ++it;
            if (it == groups.end()) {
                groups.push_back({q.category, {}});
                it = groups.end() - 1;
            }
            // The question is moved out of the temporary vector that questionsOf returned, which
            // is dropped after the inner loop.
            it->second.push_back(std::move(q));
        }
    return groups;
}

std::string fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string htmlParagraph(const std::string &text)
{
    return "<p>" + xmlEscaped(text) + "</p>";
}

} // namespace

std::string base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four output characters for every three input bytes, rounding up.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Up to three bytes are packed into a 24-bit number, first byte highest; absent bytes stay
        // zero.
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63u];
        out += kDigits[(n >> 12) & 63u];
        // The third and fourth characters become '=' padding when their bytes are absent, e.g.
        // "Ma" encodes as "TWE=".
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63u] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63u] : '=';
    }
    return out;
}

std::string tasksJson(const std::vector<Task> &tasks, Language language)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Task &t = tasks[i];
        out += "  {\"code\": " + jsonString(t.code) + ", \"number\": " + std::to_string(t.number) +
               ", \"kind\": " + jsonString(kindName(t.kind)) + ",\n   \"inputs\": {";
        // Only the inputs that hasInput lists for the task's kind are written, joined with commas.
        std::vector<std::string> inputs;
        if (hasInput(t.kind, Input::Rate))
            inputs.push_back("\"rate\": " + std::to_string(t.rate));
        if (hasInput(t.kind, Input::Format))
            inputs.push_back("\"format\": " + jsonString(framingText(t.framing)));
        if (hasInput(t.kind, Input::Byte))
            inputs.push_back("\"byte\": " + std::to_string(t.value));
        if (hasInput(t.kind, Input::Bits))
            inputs.push_back("\"bits\": " + jsonString(t.bits));
        if (hasInput(t.kind, Input::Receiver))
            inputs.push_back("\"receiver\": " + jsonString(receiverName(t.receiver)));
        if (hasInput(t.kind, Input::RxRate))
            inputs.push_back("\"rx_rate\": " + std::to_string(t.rxRate));
        for (std::size_t j = 0; j < inputs.size(); ++j)
            out += (j ? ", " : "") + inputs[j];
        out += "},\n   \"question\": " + jsonString(questionText(t, language)) + ",\n   \"answer\": ";
        // A timing task's answer is an object of its three figures; every other kind writes its
        // answer text as a string.
        if (t.kind == TaskKind::Timing)
            out += "{\"bit_time_us\": " + jsonNumber(t.timing.bitTimeUs) +
                   ", \"frame_time_us\": " + jsonNumber(t.timing.frameTimeUs) +
                   ", \"bytes_per_s\": " + jsonNumber(t.timing.bytesPerSecond) + "}";
        else
            out += jsonString(answerText(t));
        out += ",\n   \"solution\": " + jsonString(solutionText(t, language)) + "}";
        // Commas go between records but not after the last one; an empty list gives "[\n]\n".
        out += i + 1 < tasks.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::string answerKeyText(const std::vector<Task> &tasks, Language language)
{
    std::string out;
    std::string code;
    for (const Task &t : tasks) {
        // A new heading starts whenever the code differs from the previous task's, so tasks
        // sharing a code appear under one heading only when they are adjacent. The count covers
        // every task with that code in the whole list.
        if (t.code != code) {
            code = t.code;
            std::size_t count = 0;
            for (const Task &other : tasks)
                count += other.code == code;
            const std::string title = std::string(say(language, "Answer key: ", "Megoldókulcs: ")) + code +
                                      ", " + std::to_string(count) +
                                      say(language, count == 1 ? " task" : " tasks", " feladat");
            if (!out.empty())
                out += "\n";
            // The underline matches the title's length but stops at 60 characters; each section
            // after the first is set off by a blank line.
            out += title + "\n" + std::string(title.size() > 60 ? 60 : title.size(), '=') + "\n\n";
        }
        out += std::to_string(t.number) + ". " + kindTitle(t.kind, language) + "\n";
        out += say(language, "Question: ", "Kérdés: ") + questionText(t, language) + "\n";
        out += say(language, "Answer: ", "Válasz: ") + answerWords(t, language) + "\n";
        out += say(language, "Solution: ", "Megoldás: ") + solutionText(t, language) + "\n\n";
    }
    return out;
}

std::string moodleXml(const std::vector<Task> &tasks, Language language, const std::string &category)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    // Each group starts with a category pseudo-question whose path puts the group's name below the
    // caller's category under $course$/top.
    for (const auto &[sub, questions] : grouped(tasks, language)) {
        out += "  <question type=\"category\">\n    <category><text>" +
               xmlEscaped("$course$/top/" + category + "/" + sub) + "</text></category>\n  </question>\n";
        for (const Question &q : questions) {
            const char *type = q.type == QuestionType::Numerical     ? "numerical"
                               : q.type == QuestionType::MultiChoice ? "multichoice"
                                                                     : "shortanswer";
            out += std::string("  <question type=\"") + type + "\">\n";
            out += "    <name><text>" + xmlEscaped(q.name) + "</text></name>\n";
            // The question text is one HTML paragraph; that HTML is escaped again as XML text when
            // it is written below.
            std::string html = htmlParagraph(q.text);
            std::string file;
            const std::string png = taskPicturePng(*q.task);
            // A task without a picture gets neither an image tag nor an embedded file.
            if (!png.empty()) {
                // The name joins the code without its hyphens and the task number, e.g. code AB-CD
                // with number 3 gives line-ABCD-3.png.
                std::string fileName = "line-";
                for (char c : q.task->code)
                    if (c != '-')
                        fileName += c;
                fileName += "-" + std::to_string(q.task->number) + ".png";
                // @@PLUGINFILE@@ is Moodle's placeholder for a file embedded in the question; the
                // image's alt text is the task's bit string.
                html += "<p><img src=\"@@PLUGINFILE@@/" + fileName + "\" alt=\"" + xmlEscaped(q.task->bits) +
                        "\" /></p>";
                file = "      <file name=\"" + fileName + "\" path=\"/\" encoding=\"base64\">" + base64(png) +
                       "</file>\n";
            }
            out += "    <questiontext format=\"html\">\n      <text>" + xmlEscaped(html) + "</text>\n" +
                   file + "    </questiontext>\n";
            out += "    <generalfeedback format=\"html\"><text>" + xmlEscaped(htmlParagraph(q.feedback)) +
                   "</text></generalfeedback>\n";
            out += "    <defaultgrade>1</defaultgrade>\n    <penalty>0.3333333</penalty>\n    "
                   "<hidden>0</hidden>\n";
            switch (q.type) {
            case QuestionType::ShortAnswer:
                // usecase 0 makes the short answers match regardless of case.
                out += "    <usecase>0</usecase>\n";
                for (const std::string &answer : q.answers)
                    out += "    <answer fraction=\"100\" format=\"moodle_auto_format\"><text>" +
                           xmlEscaped(answer) +
                           "</text><feedback format=\"html\"><text></text></feedback></answer>\n";
                break;
            case QuestionType::Numerical:
                // The tolerance is an absolute amount, written with six decimals like the value.
                out += "    <answer fraction=\"100\" format=\"moodle_auto_format\"><text>" +
                       fixed(q.number, 6) +
                       "</text><feedback format=\"html\"><text></text></feedback><tolerance>" +
                       fixed(q.tolerance, 6) + "</tolerance></answer>\n";
                if (!q.unit.empty())
                    out += "    <units><unit><multiplier>1</multiplier><unit_name>" + xmlEscaped(q.unit) +
                           "</unit_name></unit></units>\n";
                out += "    <unitgradingtype>0</unitgradingtype>\n    <unitpenalty>0.1000000</unitpenalty>\n"
                       "    <showunits>3</showunits>\n    <unitsleft>0</unitsleft>\n";
                break;
            case QuestionType::MultiChoice:
                // A single right answer, with the choices shown in the order questionsOf built
                // them rather than shuffled.
                out += "    <single>true</single>\n    <shuffleanswers>0</shuffleanswers>\n"
                       "    <answernumbering>abc</answernumbering>\n";
                for (const Choice &choice : q.choices)
                    out += std::string("    <answer fraction=\"") + (choice.right ? "100" : "0") +
                           "\" format=\"html\"><text>" + xmlEscaped(choice.text) +
                           "</text><feedback format=\"html\"><text></text></feedback></answer>\n";
                break;
            }
            out += "  </question>\n";
        }
    }
    return out + "</quiz>\n";
}

std::string giftEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        // GIFT's special characters ~ = # { } : and the backslash itself get a backslash in front,
        // and a newline is written as \n.
        case '\\':
        case '~':
        case '=':
        case '#':
        case '{':
        case '}':
        case ':':
            out += '\\';
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string giftText(const std::vector<Task> &tasks, Language language, const std::string &category)
{
    std::string out;
    for (const auto &[sub, questions] : grouped(tasks, language)) {
        out += "$CATEGORY: $course$/top/" + category + "/" + sub + "\n\n";
        for (const Question &q : questions) {
            // Each question is written as "::name::[html]text {answers ####feedback}", with the
            // name and the HTML text escaped for GIFT.
            out += "::" + giftEscaped(q.name) + "::[html]" + giftEscaped(htmlParagraph(q.text)) + " {";
            switch (q.type) {
            case QuestionType::ShortAnswer:
                for (const std::string &answer : q.answers)
                    out += "=" + giftEscaped(answer) + " ";
                break;
            case QuestionType::Numerical:
                // A numerical answer is written as "#value:tolerance".
                out += "#" + fixed(q.number, 6) + ":" + fixed(q.tolerance, 6) + " ";
                break;
            case QuestionType::MultiChoice:
                for (const Choice &choice : q.choices)
                    out += (choice.right ? "=" : "~") + giftEscaped(choice.text) + " ";
                break;
            }
            // "####" brings in the general feedback, here the solution text as an HTML paragraph.
            out += "####" + giftEscaped(htmlParagraph(q.feedback)) + "}\n\n";
        }
    }
    return out;
}

} // namespace rs232::lesson
