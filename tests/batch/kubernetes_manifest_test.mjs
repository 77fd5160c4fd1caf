// The Kubernetes manifest of a balancing plan (scripts/kubernetes/balance-jobs.yaml), without a
// cluster: each Job validates against the Kubernetes API's schema, the players Job is an Indexed
// Job whose pods read their line of jobs.txt by JOB_COMPLETION_INDEX, and the pods' commands,
// run here with the plan folder in place of the volume, play the player of that index and merge.
// Usage: node kubernetes_manifest_test.mjs MANIFEST POPWORKS
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseAllDocuments } from "yaml";
import { Job } from "kubernetes-models/batch/v1/Job";

const [manifest, popworks] = process.argv.slice(2);
let failures = 0;
const check = (ok, what) => {
  if (!ok) {
    console.error(`FAILED: ${what}`);
    failures++;
  }
};

const docs = parseAllDocuments(readFileSync(manifest, "utf8")).map((d) => d.toJS());
const byStep = Object.fromEntries(docs.map((d) => [d.metadata?.labels?.["popworks-step"], d]));
for (const d of docs) {
  try {
    new Job(d).validate();
  } catch (e) {
    check(false, `${d.metadata?.name}: ${e.message}`);
  }
}
const players = byStep.players, merge = byStep.merge;
check(players && merge, "a players Job and a merge Job, labelled popworks-step");
const jobSpec = players.spec;
check(jobSpec.completionMode === "Indexed", "the players Job is Indexed");
check(Number.isInteger(jobSpec.completions) && jobSpec.completions > 0, "completions is the plan's player count");
check(jobSpec.template.spec.restartPolicy === "Never", "a failed player is retried by the Job, not restarted in place");
const command = (job) => job.spec.template.spec.containers[0].command;
const mountOf = (job) => job.spec.template.spec.containers[0].volumeMounts[0].mountPath;
check(command(players).join(" ").includes("JOB_COMPLETION_INDEX"), "the player reads its index");
check(mountOf(players) === mountOf(merge), "players and merge mount the plan at one path");
check(JSON.stringify(players.spec.template.spec.volumes) === JSON.stringify(merge.spec.template.spec.volumes),
  "players and merge mount the same volume");

// The pods' commands, for real: the plan folder stands in for the mounted volume.
const dir = mkdtempSync(join(tmpdir(), "pw-k8s-"));
try {
  const planDir = join(dir, "run");
  const inPod = (text) => text.replaceAll(`${mountOf(players)}/run`, planDir);
  execFileSync(popworks, ["--seed", "5", "--log-level", "error", "balance", "plan", "--players", "2", "--minutes", "0.2",
    "--set", "OVConsentSettings.geolocationUrl=http://127.0.0.1:1/x", "--out", planDir]);
  for (const index of [1, 0]) {
    const [shell, ...args] = command(players).map(inPod);
    execFileSync(shell, args, { env: { ...process.env, JOB_COMPLETION_INDEX: String(index) }, stdio: "pipe" });
    check(existsSync(join(planDir, "players", `${index}.json`)), `pod ${index} left the report of player ${index}`);
  }
  const report = JSON.parse(readFileSync(join(planDir, "players", "1.json"), "utf8"));
  check(report.plan.index === 1 && report.plan.seed === 6, "pod 1 played the plan's player 1 (seed 6)");
  const [shell, ...args] = command(merge).map(inPod);
  execFileSync(shell, args, { stdio: "pipe" });
  check(readFileSync(join(planDir, "balance.html"), "utf8").includes('data-complete="true"'), "the merge pod wrote a complete page");
} finally {
  rmSync(dir, { recursive: true, force: true });
}
if (failures) process.exit(1);
console.log("the Kubernetes manifest validates and its pods play and merge the plan");
