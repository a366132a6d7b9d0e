/*
 * Keeps one process-wide list of spawn requests, and creates objects by kind name, with their
 * number fields reached through reflect(). A spawn copies its fields into a request, creates the
 * instance when the kind is registered, writes the fields on it, then appends the request whether
 * or not anything was made. The queries scan that list in the order it was filled. clear() empties
 * the same list, so a reference taken from requests() shows later changes.
 */
#include "frame/spawn_seam.h"

#include <cstring>

namespace game {

double SpawnRequest::field(const std::string& name, double def) const {
  for (const auto& f : fields)
    if (f.first == name) return f.second;
  return def;
}

namespace {

std::vector<SpawnRequest>& record() {
  static std::vector<SpawnRequest> r;
  return r;
}

// Number fields only: texts and arrays are passed over.
class NumberFields : public rt::Fields {
 public:
  void text(const char*, std::string&) override {}
  void nums(const char*, double*, int) override {}
  void nums2(const char*, double*, int, int) override {}
  void texts(const char*, std::string*, int) override {}
  void texts2(const char*, std::string*, int, int) override {}
};

// Writes number fields by name through an object's reflect().
class FieldWriter : public NumberFields {
 public:
  // Keeps only a view of the caller's list, so a writer must not outlive the call that the list
  // was passed to.
  explicit FieldWriter(std::initializer_list<SpawnField> f) : fields_(f) {}
  int set = 0;

  void num(const char* name, double& v) override {
    if (const SpawnField* f = match(name)) v = f->value, ++set;
  }
  void num(const char* name, int& v) override {
    // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (const SpawnField* f = match(name)) v = static_cast<int>(f->value), ++set;
  }
  void num(const char* name, bool& v) override {
    // Any non-zero value is true, so 0.5 sets a bool although it would set an int field to 0.
    if (const SpawnField* f = match(name)) v = f->value != 0, ++set;
  }

 private:
  const SpawnField* match(const char* name) const {
    // With a name given twice, the first entry wins, as in SpawnRequest::field().
    for (const SpawnField& f : fields_)
      if (std::strcmp(f.name, name) == 0) return &f;
    return nullptr;
  }
  std::initializer_list<SpawnField> fields_;
};

// Reads one number field by name.
class FieldReader : public NumberFields {
 public:
  explicit FieldReader(const char* name) : name_(name) {}
  bool found = false;
  double value = 0;

  void num(const char* name, double& v) override { take(name, v); }
  void num(const char* name, int& v) override { take(name, v); }
  void num(const char* name, bool& v) override { take(name, v ? 1 : 0); }

 private:
  void take(const char* name, double v) {
    if (!found && std::strcmp(name, name_) == 0) found = true, value = v;
  }
  const char* name_;
};

}  // namespace

namespace spawn_seam {

bool get_field(rt::Instance* inst, const char* name, double& out) {
  if (!inst) return false;
  FieldReader r(name);
  inst->reflect(r);
  // On a miss the caller's value stays untouched, so it can hold a default beforehand.
  if (r.found) out = r.value;
  return r.found;
}

int set_fields(rt::Instance* inst, std::initializer_list<SpawnField> fields) {
  if (!inst || fields.size() == 0) return 0;
  FieldWriter w(fields);
  inst->reflect(w);
  return w.set;
}

rt::Instance* spawn(const std::string& kind, double x, double y,
                    std::initializer_list<SpawnField> fields) {
  SpawnRequest req;
  req.kind = kind;
  req.x = x;
  req.y = y;
  req.frame = rt::frame_count();
  for (const SpawnField& f : fields) req.fields.emplace_back(f.name, f.value);
  rt::Instance* inst = nullptr;
  if (rt::object_kind(kind)) {
    inst = rt::instance_create(kind, x, y);
    // set_fields() returns 0 for a null instance, so a failed creation needs no check before this
    // call.
    set_fields(inst, fields);
    if (inst) req.created = inst->id();
  }
  // Appended last: if creating the instance spawns something through here too, that inner request
  // lands in the list first.
  record().push_back(std::move(req));
  return inst;
}

void note_field(rt::Instance* inst, const std::string& kind, const char* name, double value) {
  set_fields(inst, {{name, value}});
  auto& r = record();
  // Searches from the newest request back, so of several with this kind only the latest changes.
  // With none, the record stays as it is.
  for (auto it = r.rbegin(); it != r.rend(); ++it) {
    if (it->kind != kind) continue;
    for (auto& f : it->fields)
      if (f.first == name) {
        f.second = value;
        return;
      }
    it->fields.emplace_back(name, value);
    return;
  }
}

const std::vector<SpawnRequest>& requests() { return record(); }

std::vector<SpawnRequest> requests_of(const std::string& kind) {
  std::vector<SpawnRequest> out;
  for (const auto& r : record())
    if (r.kind == kind) out.push_back(r);
  return out;
}

int count(const std::string& kind) {
  int n = 0;
  for (const auto& r : record())
    if (r.kind == kind) ++n;
  return n;
}

void clear() { record().clear(); }

}  // namespace spawn_seam

// Scenarios: "call spawn_count lava_block" answers how many were asked for in this room visit.
RT_REGISTER_SCRIPT("spawn_count", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  if (a.empty()) return std::to_string(spawn_seam::requests().size());
  return std::to_string(spawn_seam::count(a[0].text));
});

}  // namespace game
